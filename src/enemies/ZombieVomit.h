#pragma once

#include "platform/core/Component.h"

namespace gm
{
class Enemy;

// On the vomit particle system: each reported particle contact with the hero is a vomit
// strike, told to its owner.
class ZombieVomit : public Component
{
public:
    Handle<Enemy> AttackSource;

    void DoAttack();
    // Our particles touched `other`: the hero's contacts are strikes.
    void OnParticleCollision(GameObject& other) override;
};
} // namespace gm
