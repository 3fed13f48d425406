// The frame-time log behind the F3 overlay's percentile and longest frame.
#include "platform/frame/FrameTimes.h"

#include <gtest/gtest.h>

using namespace gm;

TEST(FrameTimes, PercentileAndLongestOfTheFramesHeld)
{
    FrameTimes times(2000);
    EXPECT_EQ(times.Summarise().frames, 0u);
    // 2,000 frames of 1 ms with two hitches: the 99.9th percentile is the second longest.
    for (int i = 0; i < 2000; ++i)
        times.Add(i == 700 ? 9.0f : i == 1500 ? 5.0f : 1.0f);
    const FrameTimes::Summary s = times.Summarise();
    EXPECT_EQ(s.frames, 2000u);
    EXPECT_FLOAT_EQ(s.p999Ms, 5.0f);
    EXPECT_FLOAT_EQ(s.longestMs, 9.0f);
}

TEST(FrameTimes, OldFramesMakeWayOnceFull)
{
    FrameTimes times(4);
    for (float ms : {30.0f, 2.0f, 3.0f, 4.0f, 1.0f})
        times.Add(ms);
    const FrameTimes::Summary s = times.Summarise();
    EXPECT_EQ(s.frames, 4u);
    EXPECT_FLOAT_EQ(s.longestMs, 4.0f);
}
