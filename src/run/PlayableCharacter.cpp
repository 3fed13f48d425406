#include "run/PlayableCharacter.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "run/LevelManager.h"

namespace gm
{
void PlayableCharacter::Awake() { Initialize(); }

void PlayableCharacter::Initialize() { DistanceToTheGround = -1.0f; }

void PlayableCharacter::SetInitialPosition(const Vec3& position) { _initialPosition = position; }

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
void PlayableCharacter::ComputeDistanceToTheGround() {}
void PlayableCharacter::DetermineIfGroudedConditionsAreMet()
{
    _grounded = DistanceToTheGround >= 0.0f && DistanceToTheGround <= GroundDistanceTolerance;
}
void PlayableCharacter::ResetPosition() {}

void PlayableCharacter::CheckDeathConditions()
{
    if (LevelManager* level = LevelManager::Instance(); level && level->CheckDeathCondition(GetPlayableCharacterBounds()))
        level->KillCharacter(*this, nullptr);
}

Bounds PlayableCharacter::GetPlayableCharacterBounds() const
{
    for (const auto& c : GetGameObject().Components())
    {
        Bounds b;
        if (!c->IsDestroyPending() && c->GetWorldBounds(b))
            return b;
    }
    return Bounds{GetTransform().Position(), Vec3(0.0f)};
}

void PlayableCharacter::Disable() { GetGameObject().SetActive(false); }

void PlayableCharacter::Die(const DamageSource*) { GetScene().Destroy(GetGameObject()); }

} // namespace gm
