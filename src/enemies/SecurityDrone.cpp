/*
 * Drives a drone that fires on a timer and may blow itself up beside the hero. Each fixed step
 * runs the base enemy's step first, then updates the warning, then takes a firing chance.
 * DoAttackAction handles self-destruction and sets _selfDestructionDone, which OnEnemyDie reads to
 * decide whether the death is reported as a kill. OnEnable clears that flag for the next life.
 */
#include "enemies/SecurityDrone.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "player/Player.h"
#include "presentation/VfxManager.h"
#include "run/DamageSource.h"
#include "run/GameManager.h"
#include "run/PlayableCharacter.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace gm
{
void SecurityDrone::Awake()
{
    Enemy::Awake();
    if (DroneMesh)
        ChangeHue();
}

void SecurityDrone::ChangeHue()
{
    _hueChange.SetColor("_Hue", ColorAdjustHue);
    if (Renderer* mesh = DroneMesh.Get())
        mesh->SetPropertyBlock(_hueChange);
}

void SecurityDrone::OnEnable()
{
    Enemy::OnEnable();
    _selfDestructionDone = false;
    if (GameObject* warning = DetonateVfx.Get())
        warning->SetActive(false);
}

float SecurityDrone::SelfDestructionDamage(float distance) const
{
    if (AttackDistance() <= 0.0f)
        return AttackDamage();
    // With an attack distance of 4 and damage of 30, a distance of 1 gives 7.5; a distance of 6
    // works out at 45 and is capped at 30.
    return std::min(distance * AttackDamage() / AttackDistance(), AttackDamage());
}

void SecurityDrone::DoAttackAction()
{
    if (!SelfDestruction)
        return;
    // Must be set before Hit, which takes the whole health, so that OnEnemyDie finds it already
    // true.
    _selfDestructionDone = true;
    const Vec3 here = GetTransform().Position();
    Hit(Health(), Vec2(here), Vec2(0.0f));
    if (Player* hero = dynamic_cast<Player*>(Hero()))
    {
        const float d = glm::distance(here, hero->GetTransform().Position());
        hero->Hit(SelfDestructionDamage(d), &GetGameObject(), &DamageSource::SecurityDrone(), Vec3(0.0f),
                  false);
    }
}

bool SecurityDrone::IsWithinDetonateDistance()
{
    const PlayableCharacter* hero = Hero();
    if (!hero)
        return false;
    // Measured to a point 0.5 above the hero's position, unlike the damage distance in
    // DoAttackAction, which uses the position itself.
    const Vec3 target = hero->GetTransform().Position() + Vec3(0.0f, 0.5f, 0.0f);
    return glm::distance(GetTransform().Position(), target) <= 2.0f * AttackDistance();
}

void SecurityDrone::FixedUpdate()
{
    Enemy::FixedUpdate();
    // A drone that is inactive after the base step neither warns nor fires.
    if (!GetGameObject().ActiveInHierarchy())
        return;
    GameObject* warning = DetonateVfx.Get();
    if (warning)
    {
        if (SelfDestruction && !warning->ActiveSelf() && IsWithinDetonateDistance())
            warning->SetActive(true);
        else if (warning->ActiveSelf())
            if (const PlayableCharacter* hero = Hero();
                hero && GetTransform().Position().x < hero->GetTransform().Position().x)
                warning->SetActive(false);
    }
    const float now = GetTime().FrameTime();
    if (now > _lastFireTime + FireInterval)
    {
        // Stored before the random draw, so a failed chance also costs a full interval. With an
        // interval of 1 and a possibility of 0.25, that averages about one shot in four seconds.
        _lastFireTime = now;
        // A drone playing its death animation still fires until it is switched off.
        if (GetEngine().GetRandom().Value() < FirePossibility)
            Fire();
    }
}

void SecurityDrone::Fire()
{
    const Vec3 here = GetTransform().Position();
    PlayAt(FireSound, here);
    // Toward the hero: the way it faces, its right axis reversed (as the boss fires). Its forward
    // axis points into the screen, along which a shot would not move at all.
    if (VfxManager* vfx = VfxManager::Registered())
        vfx->SpawnDroneBullet(BulletTemplate, here, -GetTransform().Right(), AttackDamage(), 0.0f);
}

void SecurityDrone::OnEnemyDie()
{
    if (_selfDestructionDone)
        return;
    if (GameManager* game = GameManager::Registered())
        game->SecurityDroneKilled();
}
} // namespace gm
