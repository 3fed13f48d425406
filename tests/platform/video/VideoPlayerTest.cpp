// The video stand-in: a storyboard played on unscaled time, with pause and the end notice.
#include "platform/video/VideoPlayer.h"

#include "../EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/render/RenderPass.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/Storyboard.h"
#include "scenes/art/IntroStoryboard.h"

#include <gtest/gtest.h>

using namespace gm;

namespace
{
class VideoPlayerTest : public EngineTest
{
protected:
    Storyboard board;
    VideoPlayer* player = nullptr;
    int ends = 0;

    void SetUp() override
    {
        engine.GetInput().SetScreenSize(160, 90);
        board.name = "Test";
        auto paint = [](Color c) { return [c](IRenderer& r, const Rect& f, float) { r.FillRect(f, c); }; };
        board.shots = {{1.0f, paint(Color(1, 0, 0, 1))}, {1.0f, paint(Color(0, 0, 1, 1))}};
        GameObject& canvas = scene().CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        GameObject& screen = scene().CreateObject("Movie", &canvas);
        screen.AddComponent<ui::RectTransform>().Stretch();
        player = &screen.AddComponent<VideoPlayer>();
        player->Clip = &board;
        player->LoopPointReached.AddListener([this](VideoPlayer&) { ++ends; });
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 10.0f + 0.5f), 0.1f); }
};

TEST_F(VideoPlayerTest, PlaysToTheEndOnceAndSaysSo)
{
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    Seconds(1.5f);
    EXPECT_NEAR(player->Time(), 1.5, 0.02);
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
    player->Play();
    EXPECT_FALSE(player->IsPaused());
    Seconds(0.3f);
    EXPECT_NEAR(player->Time(), 0.8, 0.02);
}

TEST_F(VideoPlayerTest, LoopingStartsOverEachTime)
{
    player->IsLooping = true;
    player->Play();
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
    Seconds(1.0f);
    pass.Render(engine, r);
    EXPECT_GT(r.PixelAt(80, 45).b, 0.9f);
    EXPECT_LT(r.PixelAt(80, 45).r, 0.1f);
}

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
} // namespace
