#pragma once

#include "enemies/Enemy.h"
#include "platform/render/Color.h"
#include "platform/render/MaterialPropertyBlock.h"

namespace gm
{
class Renderer;

// A flying enemy that drifts in from ahead and fires an enemy bullet on each chance of its
// timer (through its death animation too, until it is switched off). The self-destructing
// kind flashes a warning once the hero is within twice its attack distance and, when its attack
// cycle fires, blows itself up: it takes its whole health and hurts the hero by how far away
// the hero is. Shot down it counts as a kill; blown up by itself it does not (its time bonus
// is still given).
class SecurityDrone : public Enemy
{
public:
    const AudioClip* FireSound = nullptr;
    const Template* BulletTemplate = nullptr;
    // The warning shown while the drone is about to blow up.
    Handle<GameObject> DetonateVfx;
    // Seconds between firing chances.
    float FireInterval = 1.0f;
    // Chance, 0..1, that a firing chance fires.
    float FirePossibility = 1.0f;
    bool SelfDestruction = true;
    // The renderer whose hue is shifted ("_Hue").
    Handle<Renderer> DroneMesh;
    Color ColorAdjustHue = Color::Black();

    void ChangeHue();
    void Fire();
    virtual bool IsWithinDetonateDistance();
    // The hero's damage from a self-destruction `distance` away: rising with the distance up to
    // AttackDamage at AttackDistance, never more, and AttackDamage for an attack distance of 0
    // or less (which would divide by zero).
    float SelfDestructionDamage(float distance) const;

    void DoAttackAction() override;
    void OnEnemyDie() override;
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

    bool SelfDestructionDone() const { return _selfDestructionDone; }

private:
    float _lastFireTime = 0.0f;
    MaterialPropertyBlock _hueChange;
    bool _selfDestructionDone = false;
};
} // namespace gm
