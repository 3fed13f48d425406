/*
 * Bakes a hue turn, saturation and brightness into one 3x4 matrix, so that recolouring takes just
 * multiplications and additions. Build it once with From for a given setting, then run Apply per
 * colour; results are not clamped and alpha passes through.
 */
#include "platform/render/MaterialEffects.h"

#include <cmath>

namespace gm
{
HueMatrix HueMatrix::From(const Vec3& hue)
{
    // Rotation about the grey axis in the luminance-weighted space (the usual hue-rotate
    // matrix), then a saturation scale toward luminance, then a brightness offset.
    const float angle = hue.x * 2.0f * glm::pi<float>();
    const float c = std::cos(angle), s = std::sin(angle);
    const float lr = 0.213f, lg = 0.715f, lb = 0.072f;
    const float rot[3][3] = {
        {lr + c * (1 - lr) + s * (-lr), lg + c * (-lg) + s * (-lg), lb + c * (-lb) + s * (1 - lb)},
        {lr + c * (-lr) + s * 0.143f, lg + c * (1 - lg) + s * 0.140f, lb + c * (-lb) + s * (-0.283f)},
        {lr + c * (-lr) + s * (-(1 - lr)), lg + c * (-lg) + s * lg, lb + c * (1 - lb) + s * lb},
    };
    // Scales the distance from luminance: hue.y = -1 gives k = 0, where all three rows hold the
    // same luminance weights and the result is grey, while k = 1 makes sat the identity.
    const float k = 1.0f + hue.y;
    const float sat[3][3] = {
        {lr * (1 - k) + k, lg * (1 - k), lb * (1 - k)},
        {lr * (1 - k), lg * (1 - k) + k, lb * (1 - k)},
        {lr * (1 - k), lg * (1 - k), lb * (1 - k) + k},
    };
    HueMatrix out{};
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            float v = 0.0f;
            // The product sat * rot applies the rotation to the colour first and the saturation
            // second.
            for (int n = 0; n < 3; ++n)
                v += sat[i][n] * rot[n][j];
            out.m[i][j] = v;
        }
        out.m[i][3] = hue.z;
    }
    return out;
}

Color HueMatrix::Apply(const Color& c) const
{
    return {m[0][0] * c.r + m[0][1] * c.g + m[0][2] * c.b + m[0][3],
            m[1][0] * c.r + m[1][1] * c.g + m[1][2] * c.b + m[1][3],
            m[2][0] * c.r + m[2][1] * c.g + m[2][2] * c.b + m[2][3], c.a};
}
} // namespace gm
