// The game scene's banner tells what changed the run (a mini boss, its fall, a new best), and
// the best distance stands in the street as a flag the robot passes.
#include "persistence/SaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/files/PlayerSettings.h"
#include "platform/ui/Text.h"
#include "run/Announcer.h"
#include "run/GameManager.h"
#include "run/HintMemory.h"
#include "run/IRunAnnouncer.h"
#include "run/LevelManager.h"
#include "runend/BestRunWatch.h"
#include "runend/InGameResultPanel.h"
#include "scenes/GameScene.h"
#include "support/EngineFixture.h"
#include "world/MovingObject.h"

#include <cmath>

using namespace gm;

namespace
{
// Builds the game scene, steps it frame by frame and reads back what the player would see: the
// banner's text and colour, the marker in the street and the result panel's new-best sign. The
// banner tests call the run's announcer directly instead of playing up to a boss; the
// best-distance test saves runs first and then lets the robot run. Run may be called again within
// a test: the scene is built anew, but saved records and learned hints carry over, so the order of
// calls matters.
class RunAnnouncementsTest : public EngineTest
{
protected:
    void SetUp() override { RegisterScenes(engine.Scenes()); }
    void TearDown() override
    {
        // The settings are reached through a static, so a changed reduceFlashes would otherwise
        // leak into the next test.
        PlayerSettings::Current() = PlayerSettings{};
        EngineTest::TearDown();
    }
    void Run(int frames = 150)
    {
        engine.Scenes().BuildNow(kGameSceneName);
        Frames(frames);
    }
    // Needs a scene built by Run, and looks the banner up on each call because another Run builds
    // a new one.
    Announcer& Banner() { return *engine.FindObjectOfType<Announcer>(); }
    std::string Shown()
    {
        const ui::Text* text = Banner().BannerText.Get();
        // A hidden banner gives the empty string even if its text component still holds old words.
        return text && text->IsActiveAndEnabled() ? text->GetText() : std::string();
    }
    // The cast drops part of a frame and the extra one makes up for it: 2.01 s is 60.3 frames, run
    // as 61.
    void Seconds(float s) { Frames(static_cast<int>(s * 30.0f) + 1); }
};

TEST_F(RunAnnouncementsTest, TheFirstMiniBossIsExplainedOncePerPlayerAndItsFallGivesItsTime)
{
    const std::string briefing = "Mini boss! Destroy it before the infection takes over";
    Run();
    EXPECT_EQ(Shown(), "");
    IRunAnnouncer::Current()->OnMiniBossEngaged();
    Frames(1);
    EXPECT_EQ(Shown(), briefing);
    // The briefing must not halt the run.
    EXPECT_EQ(GameManager::Registered()->Status, GameManager::GameStatus::GameInProgress);
    IRunAnnouncer::Current()->OnMiniBossDestroyed(20.0f);
    Frames(1);
    EXPECT_EQ(Shown(), "Mini boss destroyed +20 s");
    Seconds(Banner().ShortSeconds);
    EXPECT_EQ(Shown(), "") << "the banner goes by itself";
    IRunAnnouncer::Current()->OnMiniBossEngaged();
    Frames(1);
    EXPECT_EQ(Shown(), "Mini boss");

    // The scene is new, so the short text here can only come from what the first run stored.
    Run();
    IRunAnnouncer::Current()->OnMiniBossEngaged();
    Frames(1);
    EXPECT_EQ(Shown(), "Mini boss") << "the player has been told, in an earlier run";

    ASSERT_TRUE(HintMemory::Forget(engine.GetPaths().dataDir));
    Run();
    IRunAnnouncer::Current()->OnMiniBossEngaged();
    Frames(1);
    EXPECT_EQ(Shown(), briefing) << "shown again after \"show hints again\"";
}

TEST_F(RunAnnouncementsTest, TheBannerFlashesInLessWithReducedFlashes)
{
    for (const bool reduce : {false, true})
    {
        Run();
        // Set after the scene is built, so a banner that read the setting only while being built
        // would fail the second pass.
        PlayerSettings::Current().reduceFlashes = reduce;
        IRunAnnouncer::Current()->OnMiniBossEngaged();
        Frames(1);
        const Color shown = Banner().BannerText->Color;
        // Blue can serve as the measure only while this colour's own blue is below 1. With 0.2
        // here, a shown blue of 0.8 gives 0.75, and 0.32 gives 0.15.
        const Color own = Banner().BossColor;
        // How far toward white the banner is, 0 (its own colour) to 1 (white), on blue.
        const float white = (shown.b - own.b) / (1.0f - own.b);
        if (reduce)
            EXPECT_LT(white, 0.3f);
        else
            EXPECT_GT(white, 0.6f);
        Seconds(Banner().FlashSeconds);
        EXPECT_NEAR(Banner().BannerText->Color.b, own.b, 1e-4f) << "settles on its own colour";
    }
}

// Books a run of `distance` metres into the save, as the end of a run does.
void Book(float distance)
{
    SaveManager::Instance()->GenerateNewPlayerName();
    SaveManager::Instance()->UpdateRecords(distance, 0, {}, nullptr, 1000);
}

TEST_F(RunAnnouncementsTest, TheBestDistanceStandsInTheStreetAndPassingItIsANewBest)
{
    Run(1);
    // The longest run is booked in the middle, so taking the first or the last one would give 9 or
    // 4 instead of 14.
    Book(9.0f);
    Book(14.0f);
    Book(4.0f);
    Run(1);
    BestRunWatch& watch = *BestRunWatch::Registered();
    ASSERT_TRUE(watch.HasBest());
    EXPECT_FLOAT_EQ(watch.Best(), 14.0f) << "the best of the top ten";
    GameObject& flag = *watch.Marker;
    LevelManager& level = *LevelManager::Registered();
    const float heroX = level.StartingPosition->GetTransform().Position().x;
    while (GameManager::Registered()->Status != GameManager::GameStatus::GameInProgress &&
           engine.GetTime().FrameCount() < 1000)
        Frames(1);
    Frames(10);
    ASSERT_TRUE(flag.ActiveSelf());
    EXPECT_GT(flag.GetTransform().Position().x, heroX) << "ahead of the robot";

    // It moves with the street: as far as a post that moves with the world.
    GameObject& post = scene().CreateObject("Post");
    post.GetTransform().SetPosition({heroX + 30.0f, 0.0f, 0.0f});
    const MovingObject* street = &post.AddConfigured<MovingObject>([](MovingObject& m) { m.Speed = 10.0f; });
    Frames(1);
    const float flagFrom = flag.GetTransform().Position().x;
    const float streetFrom = street->GetTransform().Position().x;
    Frames(10);
    const float streetMoved = street->GetTransform().Position().x - streetFrom;
    // If nothing moved, the comparison below would hold with 0 against 0.
    ASSERT_LT(streetMoved, -1.0f);
    EXPECT_NEAR(flag.GetTransform().Position().x - flagFrom, streetMoved, 0.05f);

    while (level.DistanceTraveled <= 14.0f && engine.GetTime().FrameCount() < 2000)
        Frames(1);
    // The loop stops on the first frame past 14 m, up to one frame's travel late: 0.5 at a Speed
    // of 15.
    EXPECT_NEAR(flag.GetTransform().Position().x, heroX, level.Speed / 30.0f + 0.01f)
        << "the robot is at the flag as the run passes the best";
    Frames(1);
    EXPECT_EQ(Shown(), "New best!");
    EXPECT_TRUE(watch.Passed());

    auto* panel = engine.FindObjectOfType<InGameResultPanel>(true);
    ASSERT_NE(panel, nullptr);
    // Equalling the best is not a new best, and the sign lit by 14.5 must go out again for 14.0.
    for (const float distance : {14.5f, 14.0f, 3.0f})
    {
        panel->SetSessionResult(distance, 0, 0, {});
        EXPECT_EQ(panel->NewBest->ActiveSelf(), distance > 14.0f) << distance << " m";
    }
}

TEST_F(RunAnnouncementsTest, AFirstRunHasNoBestToBeat)
{
    // Runs long enough to cover some distance, which would count as a new best if a missing record
    // were taken as 0.
    Run(400);
    const BestRunWatch& watch = *BestRunWatch::Registered();
    EXPECT_FALSE(watch.HasBest());
    EXPECT_FALSE(watch.Marker->ActiveSelf());
    EXPECT_NE(Shown(), "New best!");
    auto* panel = engine.FindObjectOfType<InGameResultPanel>(true);
    panel->SetSessionResult(LevelManager::Registered()->DistanceTraveled, 0, 0, {});
    EXPECT_FALSE(panel->NewBest->ActiveSelf());
}
} // namespace
