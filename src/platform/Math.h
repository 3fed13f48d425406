#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gm
{
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

// An axis-aligned box given by centre and half extents, in world units.
struct Bounds
{
    Vec3 center{0.0f};
    Vec3 extents{0.0f};

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    // Touching boxes intersect: the tests are inclusive on every axis.
    bool Intersects(const Bounds& other) const
    {
        const Vec3 a0 = Min(), a1 = Max(), b0 = other.Min(), b1 = other.Max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    bool Contains(const Vec3& p) const
    {
        const Vec3 a0 = Min(), a1 = Max();
        return p.x >= a0.x && p.x <= a1.x && p.y >= a0.y && p.y <= a1.y && p.z >= a0.z && p.z <= a1.z;
    }
    void Encapsulate(const Bounds& other);
    static Bounds FromMinMax(const Vec3& min, const Vec3& max)
    {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
};

// Rotation from Euler angles in degrees, applied z, then x, then y.
Quat EulerDegrees(const Vec3& degrees);
Quat EulerDegrees(float x, float y, float z);
// Euler angles in degrees (each in [0, 360)) of a rotation, inverse of EulerDegrees.
Vec3 ToEulerDegrees(const Quat& q);
// A rotation whose forward (0,0,1) looks along `forward`, with `up` as close to world up as it can be.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
// Moves `current` toward `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);
float Lerp(float a, float b, float t);
float Clamp01(float v);
// Below `min` gives `min`, else above `max` gives `max`, even when min > max; NaN passes through.
float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
// The rotation that turns `from` onto `to` the shortest way, defined for every input: a zero
// or non-finite vector gives no rotation; opposite vectors give a half turn about z (about x for
// vectors along z), so turns in the game's plane stay in it.
Quat FromToRotation(const Vec3& from, const Vec3& to);
} // namespace gm
