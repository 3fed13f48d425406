/*
 * Does the rotation, box and scalar arithmetic declared in Math.h, on plain values with no shared
 * state. EulerDegrees and ToEulerDegrees depend on the same y * x * z order, so one cannot change
 * without the other. The rotation builders test for degenerate vectors before they normalize,
 * because dividing by a zero length would spread NaN.
 */
#include "platform/Math.h"

#include <algorithm>
#include <cmath>

namespace gm
{
// Rebuilds the box from the joint corners. A default Bounds is a point at the origin, so growing
// one also takes in the origin.
void Bounds::Encapsulate(const Bounds& other)
{
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Quat EulerDegrees(const Vec3& degrees)
{
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    // The rightmost factor acts first, which gives the z, x, y order.
    return qy * qx * qz;
}

Quat EulerDegrees(float x, float y, float z)
{
    return EulerDegrees(Vec3(x, y, z));
}

Vec3 ToEulerDegrees(const Quat& q)
{
    const glm::mat3 m = glm::mat3_cast(q);
    // GLM indexes a matrix by column first; this reads it as row, column. For y * x * z, element
    // (1, 2) is -sin(x), and rounding can push it just past 1, where asin gives NaN, hence the
    // clamp.
    auto R = [&](int row, int col) { return m[col][row]; };
    const float sx = std::clamp(-R(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.9999f)
    {
        y = std::atan2(R(0, 2), R(2, 2));
        z = std::atan2(R(1, 0), R(1, 1));
    }
    else
    {
        // Looking straight up or down: y and z turn about the same axis; put it all in y.
        y = std::atan2(-R(2, 0), R(0, 0));
        z = 0.0f;
    }
    auto wrap = [](float deg)
    {
        float w = std::fmod(deg, 360.0f);
        if (w < 0)
            w += 360.0f;
        // A tiny negative angle such as -1e-6 plus 360 rounds to 360.0f, which would break the
        // half-open range.
        return w >= 360.0f ? 0.0f : w;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up)
{
    if (glm::length(forward) < 1e-6f)
        return Quat(1, 0, 0, 0);
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f)
        r = glm::cross(Vec3(0, 0, 1) == f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), f);
    r = glm::normalize(r);
    // Taken from f and r, not from `up`, so the three columns are at right angles even when `up`
    // leans.
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float MoveTowards(float current, float target, float maxDelta)
{
    // Returning the target itself prevents overshoot: 0 toward 10 by 3 goes 3, 6, 9, 10.
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}

float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

float Clamp(float value, float min, float max)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

int Clamp(int value, int min, int max)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

Quat FromToRotation(const Vec3& from, const Vec3& to)
{
    const float lf = glm::length(from), lt = glm::length(to);
    // The negated comparison also catches NaN lengths, since every comparison with NaN is false.
    if (!(lf >= 1e-6f && lt >= 1e-6f) || !std::isfinite(lf) || !std::isfinite(lt))
        return Quat(1, 0, 0, 0);
    const Vec3 a = from / lf, b = to / lt;
    const float d = glm::dot(a, b);
    if (d < -0.9999f)
    {
        // Any axis at right angles to `a` turns it round; prefer z, the game plane's normal.
        const Vec3 z(0, 0, 1);
        Vec3 axis = z - a * a.z;
        if (glm::length(axis) < 1e-3f)
            axis = Vec3(1, 0, 0) - a * a.x;
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const Vec3 axis = glm::cross(a, b);
    // (1 + cos, a x b) points along the half-angle quaternion, so normalizing is enough: x onto y
    // gives (1, 0, 0, 1), a quarter turn about z. Near opposite vectors both parts shrink to zero,
    // hence the branch above.
    return glm::normalize(Quat(1.0f + d, axis.x, axis.y, axis.z));
}
} // namespace gm
