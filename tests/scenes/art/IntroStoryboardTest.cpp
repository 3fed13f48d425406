// The intro movie: a few seconds long, and every shot puts something on screen.
#include "scenes/art/IntroStoryboard.h"

#include "platform/render/SoftwareRenderer.h"
#include "platform/video/Storyboard.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace gm;

namespace
{
TEST(IntroStoryboard, LastsAFewSecondsAndEveryShotDraws)
{
    const Storyboard& intro = art::IntroStoryboard();
    EXPECT_GT(intro.Length(), 4.0f);
    EXPECT_LT(intro.Length(), 12.0f);
    SoftwareRenderer r(160, 90);
    for (float t = 0.05f; t < intro.Length(); t += 0.5f)
    {
        float progress = 0.0f;
        const int shot = intro.ShotAt(t, progress);
        ASSERT_GE(shot, 0);
        r.BeginFrame(Color::Black());
        intro.shots[static_cast<std::size_t>(shot)].draw(r, {0, 0, 160, 90}, progress);
        int lit = 0;
        for (int y = 0; y < 90; y += 3)
            for (int x = 0; x < 160; x += 3)
                lit += r.PixelAt(x, y).r + r.PixelAt(x, y).g + r.PixelAt(x, y).b > 0.15f;
        EXPECT_GT(lit, 50) << "shot " << shot << " at " << t << " s draws something";
    }
}

// The street's green haze thins out toward the rooftops: no row of the picture is a
// horizontal edge across the whole width (the buildings' roofs are at many heights).
TEST(IntroStoryboard, TheHazeOverTheCityHasNoHardEdge)
{
    const Storyboard& intro = art::IntroStoryboard();
    constexpr int w = 320, h = 180;
    SoftwareRenderer r(w, h);
    r.BeginFrame(Color::Black());
    intro.shots[0].draw(r, {0, 0, static_cast<float>(w), static_cast<float>(h)}, 1.0f);
    const auto green = [&](int x, int y) { return r.PixelAt(x, y).g; };
    for (int y = h / 8; y < h - 1; ++y)
    {
        int stepped = 0;
        for (int x = 0; x < w; ++x)
            stepped += std::fabs(green(x, y + 1) - green(x, y)) > 0.012f;
        EXPECT_LT(stepped, w * 7 / 10) << "an edge across the picture between rows " << y << " and " << y + 1;
    }
}
} // namespace
