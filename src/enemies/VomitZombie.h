#pragma once

#include "enemies/IVomitAttack.h"
#include "enemies/Zombie.h"

#include <string>

namespace gm
{
// The green zombie. Each attack is, at even odds, a stream of vomit while it stands (every
// particle that reaches the hero hurts) or a running lunge that strikes once when it comes
// within 0.5 of the hero. It dies bursting (its body hidden 0.4 s later) or in a splat.
//
// The lunge measures from the middle of the zombie's body to the hero's position, which is the
// middle of the hero's: the zombie's own position is at its feet on the road, never within
// 0.5 of a hero standing there. It also counts the stretch the body ran since the last
// physics step, so a fast run past the hero cannot step over it.
class VomitZombie : public Zombie, public IVomitAttack
{
public:
    // Child holding the vomit particles (with ZombieVomit); on only while vomiting.
    Handle<GameObject> Vomit;
    std::string SpecialAttackAnimation;
    float SpecialAttackDamage = 0.0f;
    const AudioClip* VomitAttackSound = nullptr;
    const AudioClip* RunAttackSound = nullptr;
    Handle<GameObject> SkeletonObject;
    Handle<GameObject> ExplosionPS;
    Handle<GameObject> BloodSplat;

    void VomitAttack() override;
    virtual Routine HideAfterSeconds(float time);

    void DoAttackAction() override;
    void Die() override;
    void OnEnemyDie() override;
    void OnEnable() override;
    void FixedUpdate() override;

    bool IsLunging() const { return _isRunningAttack; }

protected:
    void OnAnimationComplete(int kind) override;

private:
    bool _isRunningAttack = false;
    bool _isRunningAttackDamageDone = false;
    // Middle of the body at the last physics step, for the lunge's reach.
    Vec3 _lastBodyCentre{0.0f};
    bool _hasLastBodyCentre = false;
    Vec3 BodyCentre() const;
};
} // namespace gm
