#pragma once

#include "platform/Math.h"
#include "platform/render/Color.h"

namespace gm
{
// What our one sprite shader does besides texture × tint:
// - fill: blends the colour toward `fillColor` by `fillPhase` (0 none, 1 a flat silhouette),
//   the hit flash;
// - hue: `hue.x` turns the hue by that fraction of a full circle, `hue.y` adds to the
//   saturation (−1 grey, 0 unchanged), `hue.z` adds to the brightness. All zero: unchanged.
struct MaterialEffects
{
    float fillPhase = 0.0f;
    Color fillColor = Color::White();
    Vec3 hue{0.0f};

    bool HasFill() const { return fillPhase > 0.0f; }
    bool HasHue() const { return hue.x != 0.0f || hue.y != 0.0f || hue.z != 0.0f; }
    bool Any() const { return HasFill() || HasHue(); }
};

// The colour transform of the hue effect as a 3x4 matrix on straight RGB (rows: r, g, b;
// the fourth column is the offset). Linear, so it can be applied per pixel or baked.
struct HueMatrix
{
    float m[3][4];

    static HueMatrix From(const Vec3& hue);
    Color Apply(const Color& c) const;
};
} // namespace gm
