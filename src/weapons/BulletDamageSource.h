#pragma once

#include "platform/core/Component.h"

#include <cstdint>

namespace gm
{
class DamageSource;

// Names the enemy that fires a bullet template, so the hero can tell what hit it.
class BulletDamageSource : public Component
{
public:
    enum class BulletSource : int32_t
    {
        MiniBoss = 0,
        SecurityDrone = 1,
    };

    BulletSource Source = BulletSource::MiniBoss;

    const DamageSource& GetSource() const;
};
} // namespace gm
