#pragma once

#include "platform/Math.h"

namespace gm
{
// What the hero's bullets and laser beam can damage and break (enemies, barricades).
// `point` and `normal` are in world space: where the hit landed and the surface normal there.
class IBreakable
{
public:
    virtual ~IBreakable() = default;
    virtual float Health() const = 0;
    virtual void BulletHit(float damage, const Vec2& point, const Vec2& normal) = 0;
    // `damage` is already scaled by the physics step the beam touched for.
    virtual void LaserHit(float damage, const Vec2& point, const Vec2& normal) = 0;
    virtual void Die() = 0;
    // True when the beam passes through, as it does through a zombie's corpse.
    virtual bool LetsBeamThrough() const { return false; }
};
} // namespace gm
