#pragma once

#include "platform/Math.h"
#include "platform/render/Color.h"

namespace gm
{
// One live particle, in world space.
struct Particle
{
    Vec3 Position{0.0f};
    Vec3 Velocity{0.0f};
    // Current size (world units across) and colour (alpha fades over the lifetime).
    float Size = 1.0f;
    Color Colour;
    float StartSize = 1.0f;
    Color StartColour;
    // Seconds lived, and seconds it lives in all.
    float Age = 0.0f;
    float Lifetime = 1.0f;
};
} // namespace gm
