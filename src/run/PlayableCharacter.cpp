/*
 * Does the frame work the runner characters share: animators, the pull back to the start x, the
 * death box test, then the ground rays that settle the grounded flag. Because the rays come last,
 * the pull works with the flag left by an earlier frame. The death test and the rays take their
 * bounds from the same helper. Collision and trigger callbacks pass just the other object on to
 * hooks that derived classes override.
 */
#include "run/PlayableCharacter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/LevelManager.h"

namespace gm
{
void PlayableCharacter::Awake()
{
    Initialize();
}

void PlayableCharacter::Initialize()
{
    // Without a Rigidbody2D the handle stays empty, and both the ground rays and the pull are
    // skipped.
    _rigidbodyInterface = GetComponent<Rigidbody2D>();
    DistanceToTheGround = -1.0f;
}

void PlayableCharacter::SetInitialPosition(const Vec3& position)
{
    _initialPosition = position;
}

void PlayableCharacter::Update()
{
    UpdateAnimator();
    ResetPosition();
    CheckDeathConditions();
    ComputeDistanceToTheGround();
}

void PlayableCharacter::UpdateAnimator()
{
    if (UseDefaultMecanim)
        UpdateAllMecanimAnimators();
}

// The runner base keeps no animator of its own; characters that animate override these.
void PlayableCharacter::UpdateAllMecanimAnimators() {}

void PlayableCharacter::ComputeDistanceToTheGround()
{
    if (!_rigidbodyInterface)
        return;
    DistanceToTheGround = -1.0f;
    const Bounds bounds = GetPlayableCharacterBounds();
    _raycastLeftOrigin = bounds.Min();
    _raycastRightOrigin = Vec3(bounds.Max().x, _raycastLeftOrigin.y, _raycastLeftOrigin.z);
    PhysicsWorld& world = PhysicsWorld::Of(GetScene());
    const uint32_t ground = Layers::Mask(Layers::kGround);
    const Vec2 down(0.0f, -1.0f);
    const auto [left, right] = world.RaycastPair(Vec2(_raycastLeftOrigin), Vec2(_raycastRightOrigin), down,
                                                 _distanceToTheGroundRaycastLength, ground);
    if (left)
        DistanceToTheGround = left.Distance;
    // The right hit counts when the left ray missed or the right one is nearer: 1.2 on the left
    // and 0.8 on the right gives 0.8.
    if (right && (!left || right.Distance < left.Distance))
        DistanceToTheGround = right.Distance;
    _grounded = DetermineIfGroudedConditionsAreMet(bounds);
}

bool PlayableCharacter::DetermineIfGroudedConditionsAreMet(const Bounds& bounds) const
{
    // Needed before the sum below: -1 less half the height would fall under the tolerance and pass
    // for grounded. The exact comparison works because -1 is assigned, not computed.
    if (DistanceToTheGround == -1.0f)
        return false;
    // With a half height of 0.5 and a tolerance of 0.05, a distance of 0.54 is grounded and 0.6 is
    // not.
    return DistanceToTheGround - bounds.extents.y < GroundDistanceTolerance;
}

void PlayableCharacter::ResetPosition()
{
    Rigidbody2D* body = _rigidbodyInterface.Get();
    if (!ShouldResetPosition || !_grounded || !body)
        return;
    const float x = GetTransform().Position().x;
    // The pull weakens as the gap closes: 2 units behind at gain 0.5 gives an x velocity of 1. The
    // y velocity is kept, so vertical motion goes on.
    body->SetVelocity(Vec2(ResetPositionSpeed * (_initialPosition.x - x), body->Velocity().y));
}

void PlayableCharacter::CheckDeathConditions()
{
    if (LevelManager* level = LevelManager::Instance();
        level && level->CheckDeathCondition(GetPlayableCharacterBounds()))
        level->KillCharacter(*this, nullptr);
}

Bounds PlayableCharacter::GetPlayableCharacterBounds() const
{
    Bounds b;
    if (const auto* collider = GetComponent<Collider2D>(); collider && collider->GetWorldBounds(b))
        return b;
    // The first component with bounds wins, leaving out those about to be destroyed. Failing that,
    // a box of no size at the position lets the death test still work.
    for (const auto& c : GetGameObject().Components())
        if (!c->IsDestroyPending() && c->GetWorldBounds(b))
            return b;
    return Bounds{GetTransform().Position(), Vec3(0.0f)};
}

void PlayableCharacter::Disable()
{
    GetGameObject().SetActive(false);
}

void PlayableCharacter::Die(const DamageSource*)
{
    GetScene().Destroy(GetGameObject());
}

void PlayableCharacter::DisableCollisions()
{
    SetCollidersEnabled(false);
}
void PlayableCharacter::EnableCollisions()
{
    SetCollidersEnabled(true);
}

// No earlier state is kept, so EnableCollisions also turns on a collider that was off before
// DisableCollisions.
void PlayableCharacter::SetCollidersEnabled(bool enabled)
{
    std::vector<Collider2D*> colliders;
    GetGameObject().GetComponents(colliders);
    for (Collider2D* c : colliders)
        c->SetEnabled(enabled);
}

void PlayableCharacter::OnCollisionEnter2D(const Collision2D& collision)
{
    CollisionEnter(collision.GetGameObject());
}
void PlayableCharacter::OnCollisionExit2D(const Collision2D& collision)
{
    CollisionExit(collision.GetGameObject());
}
void PlayableCharacter::OnTriggerEnter2D(Collider2D& other)
{
    TriggerEnter(other.GetGameObject());
}
void PlayableCharacter::OnTriggerExit2D(Collider2D& other)
{
    TriggerExit(other.GetGameObject());
}

} // namespace gm
