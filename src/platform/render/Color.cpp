/*
 * Converts float colours to and from packed 8-bit words, and mixes and shades them. Only packing
 * clamps, so results of the arithmetic may leave [0, 1] until then.
 */
#include "platform/render/Color.h"

#include <algorithm>
#include <cmath>

namespace gm
{
namespace
{
uint32_t ToByte(float v)
{
    // Clamping before scaling keeps an out-of-range channel from spilling into its neighbours'
    // bits; 0.5 gives 127.5, which rounds to 128.
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
} // namespace

uint32_t Color::ToRgba8() const
{
    return ToByte(r) | (ToByte(g) << 8) | (ToByte(b) << 16) | (ToByte(a) << 24);
}

Color Color::FromRgba8(uint32_t p)
{
    return {static_cast<float>(p & 0xFFu) / 255.0f, static_cast<float>((p >> 8) & 0xFFu) / 255.0f,
            static_cast<float>((p >> 16) & 0xFFu) / 255.0f, static_cast<float>(p >> 24) / 255.0f};
}

Color Color::Lerp(const Color& x, const Color& y, float t)
{
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Color Color::Shade(float amount) const
{
    if (amount >= 0.0f)
        return {r + (1.0f - r) * amount, g + (1.0f - g) * amount, b + (1.0f - b) * amount, a};
    const float k = 1.0f + amount;
    return {r * k, g * k, b * k, a};
}
} // namespace gm
