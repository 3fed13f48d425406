#pragma once

#include <cstdint>

namespace gm
{
// A straight-alpha colour with float channels in [0, 1] (values outside are allowed in
// arithmetic and clamped when written to pixels).
struct Color
{
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha)
    {
    }

    // From 0xRRGGBB (opaque) or, with `alpha`, any alpha.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1.0f)
    {
        return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f, static_cast<float>(rgb & 0xFFu) / 255.0f,
                alpha};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    // 0xAABBGGRR, the byte order R, G, B, A in memory on little-endian machines.
    uint32_t ToRgba8() const;
    static Color FromRgba8(uint32_t packed);
    static Color Lerp(const Color& a, const Color& b, float t);
    // Lighter (amount > 0) or darker (amount < 0) in the same hue.
    Color Shade(float amount) const;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};
} // namespace gm
