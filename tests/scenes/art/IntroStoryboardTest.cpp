// The intro movie: a few seconds long, and every shot puts something on screen.
#include "scenes/art/IntroStoryboard.h"

#include "platform/render/SoftwareRenderer.h"
#include "platform/video/Storyboard.h"

#include <gtest/gtest.h>

using namespace gm;

namespace
{
// Each frame starts black, so any lit pixel comes from the shot drawn into it.
TEST(IntroStoryboard, LastsAFewSecondsAndEveryShotDraws)
{
    const Storyboard& intro = art::IntroStoryboard();
    EXPECT_GT(intro.Length(), 4.0f);
    EXPECT_LT(intro.Length(), 12.0f);
    SoftwareRenderer r(160, 90);
    // The samples fall at 0.05 s, 0.55 s, 1.05 s and so on, so a shot shorter than half a second
    // can slip between two of them.
    for (float t = 0.05f; t < intro.Length(); t += 0.5f)
    {
        float progress = 0.0f;
        const int shot = intro.ShotAt(t, progress);
        ASSERT_GE(shot, 0);
        r.BeginFrame(Color::Black());
        intro.shots[static_cast<std::size_t>(shot)].draw(r, {0, 0, 160, 90}, progress);
        int lit = 0;
        // Every third row and column gives 30 x 54 = 1620 samples; 50 lit ones are about 3 % of
        // the picture.
        for (int y = 0; y < 90; y += 3)
            for (int x = 0; x < 160; x += 3)
                lit += r.PixelAt(x, y).r + r.PixelAt(x, y).g + r.PixelAt(x, y).b > 0.15f;
        EXPECT_GT(lit, 50) << "shot " << shot << " at " << t << " s draws something";
    }
}
} // namespace
