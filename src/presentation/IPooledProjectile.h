#pragma once

#include "platform/Math.h"

#include <functional>

namespace gm
{
class Transform;

// What the effects manager needs of a projectile it pools and fires (the hero's bullets and
// the enemies'): it places and aims the copy itself, and leaves the rest to the projectile.
// Projectiles live with the weapons, above the effects; this keeps the manager from knowing them.
class IPooledProjectile
{
public:
    virtual ~IPooledProjectile() = default;

    // Seconds after which the manager switches the projectile off.
    virtual float Lifetime() const = 0;
    virtual void SetDamage(float damage) = 0;
    // The gun point that fires it (may be empty) and the muzzle offset in its frame.
    virtual void SetGunPoint(Transform* gunPoint, const Vec3& offset) = 0;
    // Shows the muzzle blast; the manager calls it on every shot.
    virtual void SpawnBlast() = 0;
    // Run once, the next time the projectile is switched off.
    virtual void SetReleaseCallback(std::function<void()> callback) = 0;
};
} // namespace gm
