/*
 * Checks the rotation and clamping helpers with tables of inputs, including those where a plain
 * formula breaks down: opposite directions, zero lengths, values that are not finite and crossed
 * bounds. Rotations are judged mostly by what they do to a vector, since different quaternions can
 * describe the same turn.
 */
#include "platform/Math.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{
using gm::Quat;
using gm::Vec3;

bool Finite(const Quat& q)
{
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

TEST(MathTest, FromToRotationTurnsOneDirectionOntoTheOther)
{
    // Opposite pairs have no single turning axis, so each main axis is tried in turn; a method
    // based on the cross product alone gets a zero axis there.
    const struct
    {
        Vec3 from, to;
    } cases[] = {
        {{0, 1, 0}, {1, 0, 0}}, // the usual hit normal
        {{0, 1, 0}, {0, -1, 0}},    {{1, 0, 0}, {-1, 0, 0}},     {{0, 0, 1}, {0, 0, -1}},
        {{0, 1, 0}, {0, 1, 0}},     {{0, 3, 0}, {-2, 2, 0}},     // lengths do not matter
        {{1, 2, 3}, {-3, 0.5f, 2}}, {{1, 0, 0}, {-1, 1e-5f, 0}}, // nearly opposite
    };
    for (const auto& c : cases)
    {
        const Quat q = gm::FromToRotation(c.from, c.to);
        ASSERT_TRUE(Finite(q));
        // Both sides are normalized because the rotation keeps length: for (0,3,0) to (-2,2,0)
        // only the directions can match.
        const Vec3 turned = q * glm::normalize(c.from);
        const Vec3 wanted = glm::normalize(c.to);
        EXPECT_NEAR(glm::length(turned - wanted), 0.0f, 1e-3f)
            << c.from.x << "," << c.from.y << "," << c.from.z << " -> " << c.to.x << "," << c.to.y << ","
            << c.to.z;
    }
}

TEST(MathTest, FromToRotationOfDegenerateInputs)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        Vec3 from, to;
    } identity[] = {
        {{0, 0, 0}, {1, 0, 0}},
        {{1, 0, 0}, {0, 0, 0}},
        {{nan, 0, 0}, {1, 0, 0}},
        {{1, 0, 0}, {inf, 0, 0}},
    };
    for (const auto& c : identity)
    {
        const Quat q = gm::FromToRotation(c.from, c.to);
        // Quat takes w first, so this is the identity. Without a usable direction the result must
        // be exactly that, not NaN.
        EXPECT_EQ(q, Quat(1, 0, 0, 0));
    }
    // A half turn in the plane turns about z, so a flat object stays flat.
    const Quat half = gm::FromToRotation(Vec3(1, 0, 0), Vec3(-1, 0, 0));
    // A half turn about z has z = sin(90°) = 1. The sign is ignored because q and -q are the same
    // rotation.
    EXPECT_NEAR(std::fabs(half.z), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(half * Vec3(0, 1, 0) - Vec3(0, -1, 0)), 0.0f, 1e-5f);
}

TEST(MathTest, ClampTakesMinFirstEvenWhenTheBoundsAreCrossed)
{
    const struct
    {
        float value, min, max, expected;
    } cases[] = {
        {5, 0, 10, 5},
        {-1, 0, 10, 0},
        {11, 0, 10, 10},
        {0, 0, 10, 0},
        {10, 0, 10, 10},
        // Crossed bounds: below min gives min, anything else above max gives max.
        {5, 10, 0, 10},
        {-5, 10, 0, 10},
        {15, 10, 0, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(gm::Clamp(c.value, c.min, c.max), c.expected) << c.value << " " << c.min << " " << c.max;
        // The table holds whole numbers only, so the casts lose nothing and the integer version
        // must agree exactly.
        EXPECT_EQ(gm::Clamp(static_cast<int>(c.value), static_cast<int>(c.min), static_cast<int>(c.max)),
                  static_cast<int>(c.expected));
    }
}
} // namespace
