/*
 * Draws many numbers and points from seeded generators and checks their limits, their spread and
 * that they repeat. Seeds are fixed, so a failure can be reproduced.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

namespace
{
TEST(RandomTest, DrawsStayInTheirRangesAndFillThem)
{
    gm::Random random(42);
    float lowest = 1.0f, highest = 0.0f;
    int quadrants[4] = {}, octants[8] = {};
    for (int i = 0; i < 20000; ++i)
    {
        const float v = random.NextFloat();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);

        const gm::Vec2 c = random.InsideUnitCircle();
        ASSERT_LE(glm::length(c), 1.0f + 1e-6f);
        // Each negative coordinate adds its own power of two: x < 0 with y >= 0 gives 1, both
        // negative give 3.
        ++quadrants[(c.x < 0 ? 1 : 0) + (c.y < 0 ? 2 : 0)];

        const gm::Vec3 s = random.InsideUnitSphere();
        ASSERT_LE(glm::length(s), 1.0f + 1e-6f);
        ++octants[(s.x < 0 ? 1 : 0) + (s.y < 0 ? 2 : 0) + (s.z < 0 ? 4 : 0)];
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    // An even spread puts 20000 / 4 = 5000 points in each quadrant and 2500 in each octant. The
    // tolerances are over six standard deviations wide.
    for (int q : quadrants)
        EXPECT_NEAR(q, 5000, 400);
    for (int o : octants)
        EXPECT_NEAR(o, 2500, 300);
}

TEST(RandomTest, TheSameSeedGivesTheSamePoints)
{
    gm::Random a(9), b(9);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(a.InsideUnitCircle(), b.InsideUnitCircle());
        EXPECT_EQ(a.InsideUnitSphere(), b.InsideUnitSphere());
        // Also fails if the point draws before it used up different amounts of the sequence.
        EXPECT_EQ(a.NextFloat(), b.NextFloat());
    }
}
} // namespace
