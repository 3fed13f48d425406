// The video stand-in: a storyboard played on unscaled time, with pause and the end notice.
#include "platform/video/VideoPlayer.h"

#include "platform/core/GameObject.h"
#include "platform/frame/RenderPass.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/Storyboard.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace gm;

namespace
{
class VideoPlayerTest : public EngineTest
{
protected:
    Storyboard board;
    VideoPlayer* player = nullptr;
    // Raised by the LoopPointReached listener, so a test can tell one end notice from a repeated
    // one.
    int ends = 0;

    void SetUp() override
    {
        engine.GetInput().SetScreenSize(160, 90);
        board.name = "Test";
        // The colour is captured by value because the painter runs long after this call has
        // returned.
        auto paint = [](Color c) { return [c](IRenderer& r, const Rect& f, float) { r.FillRect(f, c); }; };
        // Red for the first second, blue for the next: the whole storyboard lasts 2 s, which the
        // expected times and end counts rest on.
        board.shots = {{1.0f, paint(Color(1, 0, 0, 1))}, {1.0f, paint(Color(0, 0, 1, 1))}};
        GameObject& canvas = scene().CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        GameObject& screen = scene().CreateObject("Movie", &canvas);
        screen.AddComponent<ui::RectTransform>().Stretch();
        player = &screen.AddComponent<VideoPlayer>();
        player->Clip = &board;
        player->LoopPointReached.AddListener([this](VideoPlayer&) { ++ends; });
    }
    // Steps in frames of 0.1 s. Adding 0.5 before the cast rounds to the nearest frame, so a
    // product just under a whole number loses none: 1.5 s gives 15 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 10.0f + 0.5f), 0.1f); }
};

TEST_F(VideoPlayerTest, PlaysToTheEndOnceAndSaysSo)
{
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    Seconds(1.5f);
    EXPECT_NEAR(player->Time(), 1.5, 0.02);
    // 1.5 s and 0.6 s make 2.1 s, past the end at 2.0 s; the clock must stop at exactly 2.0 and
    // not keep the overshoot.
    Seconds(0.6f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_DOUBLE_EQ(player->Time(), 2.0);
    Seconds(1.0f);
    EXPECT_EQ(ends, 1);
}

TEST_F(VideoPlayerTest, PauseHoldsItAndTheGamesTimeScaleDoesNot)
{
    engine.GetTime().SetTimeScale(0.0f);
    player->Play();
    Seconds(0.5f);
    EXPECT_NEAR(player->Time(), 0.5, 0.02) << "the movie runs on unscaled time";
    player->Pause();
    EXPECT_TRUE(player->IsPaused());
    EXPECT_FALSE(player->IsPlaying());
    Seconds(2.0f);
    EXPECT_NEAR(player->Time(), 0.5, 0.02);
    EXPECT_EQ(ends, 0);
    // Play after a pause goes on from the held 0.5 s, so 0.3 s more gives 0.8 s.
    player->Play();
    EXPECT_FALSE(player->IsPaused());
    Seconds(0.3f);
    EXPECT_NEAR(player->Time(), 0.8, 0.02);
}

TEST_F(VideoPlayerTest, LoopingStartsOverEachTime)
{
    player->IsLooping = true;
    player->Play();
    // Two full passes of 2 s and 0.5 s of a third: two end notices, and the clock reads 0.5.
    Seconds(4.5f);
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NEAR(player->Time(), 0.5, 0.02);
}

TEST_F(VideoPlayerTest, DrawsTheShotOfTheMoment)
{
    SoftwareRenderer r(160, 90);
    RenderPass pass;
    player->Play();
    Seconds(0.5f);
    pass.Render(engine, r);
    EXPECT_GT(r.PixelAt(80, 45).r, 0.9f);
    // Now at 1.5 s, half-way through the blue shot.
    Seconds(1.0f);
    pass.Render(engine, r);
    EXPECT_GT(r.PixelAt(80, 45).b, 0.9f);
    EXPECT_LT(r.PixelAt(80, 45).r, 0.1f);
}
} // namespace
