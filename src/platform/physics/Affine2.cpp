/*
 * Flattens 3D turns and scales to the XY plane by rotating axis vectors and dropping z, and
 * inverts rigid 2D poses.
 */
#include "platform/physics/Affine2.h"

#include "platform/core/Transform.h"

#include <cmath>

namespace gm
{
bool Affine2::NearlyEquals(const Affine2& other, float tolerance) const
{
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 2; ++r)
            if (std::abs(linear[c][r] - other.linear[c][r]) > tolerance)
                return false;
    return std::abs(translation.x - other.translation.x) <= tolerance &&
           std::abs(translation.y - other.translation.y) <= tolerance;
}

Affine2 Affine2::OfTransform(const Transform& transform)
{
    const Quat q = transform.Rotation();
    const Vec3 s = transform.LossyScale();
    // A tilted axis comes out shorter: turned 60 degrees about y, x keeps half its length.
    const Vec3 x = q * Vec3(s.x, 0.0f, 0.0f);
    const Vec3 y = q * Vec3(0.0f, s.y, 0.0f);
    const Vec3 p = transform.Position();
    return {glm::mat2(Vec2(x.x, x.y), Vec2(y.x, y.y)), Vec2(p.x, p.y)};
}

Affine2 Affine2::InversePose(const Vec2& position, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    // Columns of the transposed rotation.
    const glm::mat2 inv(Vec2(c, -s), Vec2(s, c));
    // Sends position to the origin: for (2, 0) at 90 degrees, inv gives (0, -2), so the
    // translation is (0, 2).
    return {inv, -(inv * position)};
}

float PlanarAngle(const Quat& rotation)
{
    const Vec3 right = rotation * Vec3(1.0f, 0.0f, 0.0f);
    // An axis along z has no heading here; rounding noise must not pick one.
    if (std::abs(right.x) < 1e-7f && std::abs(right.y) < 1e-7f)
        return 0.0f;
    return std::atan2(right.y, right.x);
}
} // namespace gm
