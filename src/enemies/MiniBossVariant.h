#pragma once

#include "platform/render/Color.h"

#include <cstdint>

namespace gm
{
// One look and strength of the mini boss. The first bosses of a run take the Ordered variants
// in turn; later ones draw from the others.
struct MiniBossVariant
{
    // Editor only: the hue shown while editing.
    bool Preview = false;
    bool Ordered = false;
    // The "_Hue" colour of the boss.
    Color HueShift = Color::Black();
    // The boss turns its gun toward the hero before each laser attack.
    bool AutoAim = false;
    // Damage of each laser shot.
    float BulletDamage = 30.0f;
    // Carried into the boss; nothing reads it (one shot per laser attack).
    int32_t BulletAmount = 1;
};
} // namespace gm
