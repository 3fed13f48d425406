#pragma once

namespace gm
{
struct Template;

// What the effects manager needs of a laser beam it keeps for the hero's laser weapons:
// where to write the damage and which muzzle effect to show each time the beam comes on.
class IPooledBeam
{
public:
    virtual ~IPooledBeam() = default;

    // Damage per second.
    virtual void SetDamage(float damage) = 0;
    // None if empty.
    virtual const Template* MuzzleBlast() const = 0;
};
} // namespace gm
