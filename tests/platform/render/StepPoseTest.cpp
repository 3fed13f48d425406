// The two poses a window keeps of each drawn object, and the turn between them.
#include "platform/render/StepPose.h"

#include <gtest/gtest.h>

using namespace gm;

namespace
{
constexpr float kDegrees = 3.14159265f / 180.0f;

TEST(StepPose, TurnsTheShortWayRound)
{
    struct Case
    {
        float from, to, halfWay; // degrees
    };
    const Case cases[] = {{0, 90, 45}, {170, -170, 180}, {-170, 170, -180}, {10, 350, 0}, {30, 30, 30}};
    for (const Case& c : cases)
    {
        StepPose pose;
        pose.Catch(1, 1, {0, 0}, c.from * kDegrees);
        pose.Catch(2, 1, {0, 0}, c.to * kDegrees);
        // Turn is an offset from the latest angle: from 170 to -170 it is -10 at half way, which
        // draws at -180.
        const float drawn = (c.to * kDegrees + pose.Turn(0.5f)) / kDegrees;
        // The remainder drops whole circles, so -180 matches 180, and 360 matches the 0 expected
        // between 10 and 350.
        EXPECT_NEAR(std::remainder(drawn - c.halfWay, 360.0f), 0.0f, 1e-3f) << c.from << " to " << c.to;
        EXPECT_NEAR(pose.Turn(1.0f), 0.0f, 1e-6f);
    }
}

TEST(StepPose, MovesOnOnlyFromTheCatchJustBeforeWithTheSameSwitchingOn)
{
    struct Case
    {
        const char* what;
        // The first catch is number 1, so 2 follows it directly and 3 leaves a gap.
        uint64_t second;
        uint32_t enables;
        Vec2 to;
        bool slides;
    };
    const Case cases[] = {
        {"the next catch", 2, 1, {1, 0}, true},
        {"a catch missed (it was off)", 3, 1, {1, 0}, false},
        {"switched on again", 2, 2, {1, 0}, false},
        {"a jump", 2, 1, {StepPose::kJump + 0.1f, 0}, false},
    };
    for (const Case& c : cases)
    {
        StepPose pose;
        pose.Catch(1, 1, {0, 0}, 0.0f);
        pose.Catch(c.second, c.enables, c.to, 0.0f);
        // At 0 a sliding pose is still offset from its new position; one that must not slide has
        // no offset even here.
        const Vec2 shift = pose.Shift(0.0f);
        EXPECT_EQ(shift.x != 0.0f, c.slides) << c.what;
        EXPECT_EQ(pose.Shift(1.0f), Vec2(0.0f)) << c.what;
    }
}
} // namespace
