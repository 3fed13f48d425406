#pragma once

#include "platform/Component.h"
#include "presentation/IPooledBeam.h"

namespace gm
{
struct Template;

// The beam of the hero's laser weapons, as the effects manager sees it: the damage per
// second it writes in each time it switches the beam on, and the muzzle effect it shows
// then. The beam's own sweep for targets joins this component with the enemies it strikes.
class Laser : public Component, public IPooledBeam
{
public:
    // Damage per second.
    float Damage = 0.0f;
    // Shown at the gun each time the beam is switched on; none if empty.
    const Template* BlastVfx = nullptr;

    void SetDamage(float damage) override { Damage = damage; }
    const Template* MuzzleBlast() const override { return BlastVfx; }
};
} // namespace gm
