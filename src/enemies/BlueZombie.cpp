/*
 * Gives a zombie two attacks on the hero: a grab that clings to him and a thrown head. OnEnable
 * rolls which one it prefers, ShouldAttack checks range and waiting time, and DoAttackAction
 * starts the attack. For a grab, FixedUpdate latches on and follows the hero, while PauseAnimation
 * decides after a second whether it held or missed. A hero taken with Grab must be given back with
 * Ungrab, so a miss, Die and OnDisable all go through ReleaseGrabbedHero.
 */
#include "enemies/BlueZombie.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderer.h"
#include "player/Player.h"
#include "run/DamageSource.h"
#include "run/GameManager.h"
#include "world/MovingObject.h"

namespace gm
{
void BlueZombie::Awake()
{
    Zombie::Awake();
    // Remembered here because an attack and a death overwrite the sorting order; OnEnable puts it
    // back.
    if (const Renderer* mesh = Mesh.Get())
        _meshSortingOrder = mesh->SortingOrder;
}

void BlueZombie::OnEnable()
{
    if (Renderer* mesh = Mesh.Get())
        mesh->SortingOrder = _meshSortingOrder;
    _dead = false;
    // Rolled once per enabling, so the preference stays the same through the zombie's run.
    _doSpecialAttack = GetEngine().GetRandom().Value() < 0.5f;
    _isGrabbing = _isGrabbed = _isThrowingHead = _doneHeadAttack = false;
    _grabbedHero = nullptr;
    _grabbedAHero = false;
    // The base class runs after the reset, so it does not see flags left from an earlier use.
    Zombie::OnEnable();
}

bool BlueZombie::DoSpecialAttack() const
{
    const Player* hero = HeroPlayer();
    // A zombie that rolled the grab also throws its head while AnyGrabbed reports the hero as
    // taken.
    return _doSpecialAttack || (hero && hero->AnyGrabbed());
}

bool BlueZombie::IsSpecialAttackWithinAttackDistance()
{
    const Player* hero = HeroPlayer();
    if (!hero)
        return false;
    const GameManager* game = GameManager::Registered();
    // A paused game cuts the reach to a third: a distance of 6 becomes 2.
    const float range = game && game->IsPaused() ? SpecialAttackDistance / 3.0f : SpecialAttackDistance;
    return glm::distance(GetTransform().Position(), hero->GetTransform().Position()) <= range;
}

bool BlueZombie::ShouldAttack()
{
    if (Attacking)
        return false;
    const bool inRange =
        (DoSpecialAttack() && IsSpecialAttackWithinAttackDistance()) || IsWithinAttackDistance();
    // Either range will do, but the wait applies to both: after an attack at 10.0 s with a wait of
    // 1.5 s, the next is possible from 11.5 s.
    return inRange && GetTime().FixedTime() >= _lastAttackTime + _nextAttackIn;
}

Player* BlueZombie::GrabbedHero() const
{
    Player* held = _grabbedHero.Get();
    // Yields the held hero only while he is still the current one, so a replaced hero counts as
    // lost.
    return held && held == HeroPlayer() ? held : nullptr;
}

void BlueZombie::ReleaseGrabbedHero()
{
    if (Player* hero = GrabbedHero())
        hero->Ungrab();
    _grabbedHero = nullptr;
}

void BlueZombie::MakeKinematic()
{
    if (Rigidbody2D* rb = Rb())
        rb->SetBodyType(RigidbodyType2D::Kinematic);
}

Vec3 BlueZombie::GrabAnchorPosition() const
{
    const GameObject* anchor = GrabAnchor.Get();
    return anchor ? anchor->GetTransform().Position() : GetTransform().Position();
}

void BlueZombie::DoAttackAction()
{
    if (DoSpecialAttack())
    {
        if (SpecialAttackAnimation.empty() || !SkeletonAnimation)
            return;
        PlayAt(HeadTossAttackSound, GetTransform().Position());
        Attacking = true;
        _isThrowingHead = true;
        SetSpeed(StationarySpeed);
        _inOriginalSpeed = false;
        StartRoutine(SetDead(1.0f));
        // If the clip does not start, the completion step is run directly, so the zombie still
        // stops attacking and loses its health.
        if (!PlayOnce(SpecialAttackAnimation, kHeadToss, 2.0f))
            OnAnimationComplete(kHeadToss);
        return;
    }
    if (AttackAnimation.empty() || !SkeletonAnimation)
        return;
    Player* hero = HeroPlayer();
    // A refused grab leaves before any state is changed. With no hero at all the attack still goes
    // on, holding nobody.
    if (hero && !hero->Grab())
        return;
    _grabbedHero = hero;
    // Kept apart from the handle, which can empty by itself: FixedUpdate uses the flag to tell a
    // lost hero from a grab made without one.
    _grabbedAHero = hero != nullptr;
    if (Renderer* mesh = Mesh.Get())
        mesh->SortingOrder = -1;
    // A static body is not moved by the physics, so the position set in FixedUpdate holds.
    if (Rigidbody2D* rb = Rb())
        rb->SetBodyType(RigidbodyType2D::Static);
    Attacking = true;
    SetSpeed(StationarySpeed);
    _inOriginalSpeed = false;
    _isGrabbing = true;
    PlayAt(GrappleAttackSound, GetTransform().Position());
    if (gm::SkeletonAnimation* skeleton = SkeletonAnimation.Get(); skeleton && skeleton->HasSkeleton())
        skeleton->State().SetAnimation(0, AttackAnimation, false);
    StartRoutine(PauseAnimation(1.0f));
}

void BlueZombie::OnAnimationComplete(int kind)
{
    if (kind != kHeadToss)
    {
        Zombie::OnAnimationComplete(kind);
        return;
    }
    Attacking = false;
    SetSpeed(StationarySpeed);
    _inOriginalSpeed = false;
    MakeKinematic();
    if (Collider2D* c = Collider())
        c->SetIsTrigger(true);
    // Die is not called here; FixedUpdate sees the empty health and sets the stationary speed
    // before the base step.
    _health = 0.0f;
}

Routine BlueZombie::SetDead(float sec)
{
    co_await WaitForSeconds(sec);
    _dead = true;
}

void BlueZombie::HeadAttack()
{
    Player* hero = HeroPlayer();
    // _doneHeadAttack is cleared only in OnEnable, so the thrown head hurts the hero at most once
    // per enabling.
    if (!hero || !_isThrowingHead || _doneHeadAttack)
        return;
    _doneHeadAttack = true;
    hero->Hit(SpecialAttackDamage, &GetGameObject(), &DamageSource::BlueZombie(), Vec3(0.0f), false);
}

void BlueZombie::FixedUpdate()
{
    if (Health() <= 0.0f)
    {
        SetSpeed(StationarySpeed);
        _inOriginalSpeed = false;
    }
    Zombie::FixedUpdate();
    // The base step can leave the object inactive, and an inactive zombie must not go on to pull
    // itself towards the hero.
    if (!GetGameObject().ActiveInHierarchy())
        return;
    // The grab belongs to the hero it was made on; a new hero is not held by it.
    Player* hero = GrabbedHero();
    if (_isGrabbing && _grabbedAHero && !hero)
        LetGoOfLostHero();
    // Latches when the anchor is closer than 0.5 to the grab point in x and y. Offsets of 0.3 and
    // 0.3 (about 0.42) latch; the following block then applies in the same step.
    if (_isGrabbing && hero && !_isGrabbed)
    {
        const Vec3 grabPoint =
            hero->GrabPoint ? hero->GrabPoint->GetTransform().Position() : hero->GetTransform().Position();
        const Vec2 a(grabPoint.x, grabPoint.y);
        const Vec3 anchor = GrabAnchorPosition();
        if (glm::distance(a, Vec2(anchor.x, anchor.y)) < 0.5f)
            _isGrabbed = true;
    }
    if (_isGrabbed && hero)
    {
        const Vec3 grabPoint =
            hero->GrabPoint ? hero->GrabPoint->GetTransform().Position() : hero->GetTransform().Position();
        // Shifts the whole zombie so that its anchor meets the grab point: with the grab point at
        // x 5, the zombie at 4 and its anchor at 4.2, it moves to 4.8.
        Vec3 position = grabPoint + GetTransform().Position() - GrabAnchorPosition();
        position.z = 0.0f;
        GetTransform().SetPosition(position);
        // Brakes by 0.5 per physics step and stops at zero: 1.2, 0.7, 0.2, 0.
        if (gm::MovingObject* m = MovingObject(); m && m->Speed > 0.0f)
            m->Speed = std::max(0.0f, m->Speed - 0.5f);
    }
}

// Undoes what the grab changed so the zombie can walk and attack again. Ungrab is not called,
// since the hero it held is no longer the current one.
void BlueZombie::LetGoOfLostHero()
{
    _isGrabbing = _isGrabbed = false;
    _grabbedHero = nullptr;
    _grabbedAHero = false;
    Attacking = false;
    _inZeroSpeed = false;
    _inOriginalSpeed = false;
    SetSpeed(StationarySpeed);
    MakeKinematic();
    if (Renderer* mesh = Mesh.Get())
        mesh->SortingOrder = _meshSortingOrder;
    // The clinging pose was frozen on track 0: the living loop plays at its own pace again.
    if (gm::SkeletonAnimation* skeleton = SkeletonAnimation.Get(); skeleton && skeleton->HasSkeleton())
        if (TrackEntry* entry = skeleton->State().GetCurrent(0))
            entry->TimeScale = 1.0f;
    PlayDefault();
}

// After the wait there are three outcomes: a latched grab freezes the pose and stays, a grab
// already ended or a dead zombie does nothing, and a grab that did not latch becomes a miss that
// costs the zombie its health.
Routine BlueZombie::PauseAnimation(float sec)
{
    co_await WaitForSeconds(sec);
    if (_isGrabbed && GrabbedHero())
    {
        if (gm::SkeletonAnimation* skeleton = SkeletonAnimation.Get(); skeleton && skeleton->HasSkeleton())
            if (TrackEntry* entry = skeleton->State().GetCurrent(0))
                entry->TimeScale = 0.0f;
        SetSpeed(0.0f);
        _inOriginalSpeed = false;
        _inZeroSpeed = true;
        co_return;
    }
    if (!_isGrabbing || Health() <= 0.0f)
        co_return;
    // The miss clip is entered 3 seconds in, not at its start.
    if (gm::SkeletonAnimation* skeleton = SkeletonAnimation.Get();
        skeleton && skeleton->HasSkeleton() && !GrabMissedAnimation.empty())
        if (TrackEntry* entry = skeleton->State().SetAnimation(0, GrabMissedAnimation, false))
            entry->TrackTime = 3.0f;
    MakeKinematic();
    _dead = true;
    if (Collider2D* c = Collider())
        c->SetIsTrigger(true);
    SetSpeed(StationarySpeed);
    _inOriginalSpeed = false;
    // Needed although the zombie did not latch, because Grab was already taken when the attack
    // began.
    ReleaseGrabbedHero();
    _isGrabbing = false;
    _health = 0.0f;
}

void BlueZombie::Die()
{
    // Runs before the flags are cleared, as they tell whether there is a hero to let go. OnDisable
    // then finds _isGrabbing false and does not release again.
    if (_isGrabbing || _isGrabbed)
        ReleaseGrabbedHero();
    if (Renderer* mesh = Mesh.Get())
        mesh->SortingOrder = 0;
    _isGrabbing = _isGrabbed = _isThrowingHead = false;
    _inOriginalSpeed = false;
    _inZeroSpeed = false;
    MakeKinematic();
    Zombie::Die();
}

void BlueZombie::OnDisable()
{
    // Replaces a pose frozen at time scale 0, so the next use does not begin with it.
    if (gm::SkeletonAnimation* skeleton = SkeletonAnimation.Get();
        skeleton && skeleton->HasSkeleton() && !DefaultAnimation.empty())
        if (TrackEntry* entry = skeleton->State().SetAnimation(0, DefaultAnimation, false))
            entry->TimeScale = 1.0f;
    // Covers a zombie disabled in the middle of a grab without dying.
    if (_isGrabbing)
        ReleaseGrabbedHero();
    _isGrabbing = false;
    MakeKinematic();
    Zombie::OnDisable();
}

void BlueZombie::OnEnemyDie()
{
    if (GameManager* game = GameManager::Registered())
        game->BlueZombieKilled();
}
} // namespace gm
