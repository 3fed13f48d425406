/*
 * Checks the run's state keeper: pausing, the timer, points, coins and lives, and the static
 * questions that tell the rest of the game whether the world is moving. The fixture makes a
 * GameManager and a fake hero by hand, without a level, and the tests then set fields or call
 * methods and read back the state, the recorded events, or the calls made on a fake HUD. Several
 * expectations compare the whole list of events or calls, so an extra one fails the test just as a
 * missing one does. One test uses the plain RunTest fixture because it needs a scene with no
 * manager in it.
 */
#include "RunFixture.h"
#include "platform/services/AdServiceBase.h"
#include "platform/services/PlatformServices.h"
#include "run/DamageSource.h"

#include <memory>

using Status = gm::GameManager::GameStatus;

namespace
{
class GameManagerTest : public RunTest
{
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        game = &scene().CreateObject("GameManager").AddComponent<gm::GameManager>();
        hero = &scene().CreateObject("hero").AddComponent<FakeHero>();
        // Switched off: a live character would ask for a runner loop, and the accessor would make one.
        hero->GetGameObject().SetActive(false);
        game->SingletonPlayer = hero;
        Frames(1, 0.0f);
    }
    FakeHero* hero = nullptr;
};

// Pause remembers the status it found and unpausing puts it back, which is why the status is set
// to GameInProgress first.
TEST_F(GameManagerTest, PauseTogglesTimeScaleAndStatusAndRaisesEvents)
{
    game->SetStatus(Status::GameInProgress);
    game->Pause();
    EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f);
    EXPECT_EQ(game->Status, Status::Paused);
    game->Pause(); // already paused: unpauses
    EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(game->Status, Status::GameInProgress);
    EXPECT_EQ(events.events, (std::vector<std::string>{"PauseOn", "PauseOff"}));
}

// With no Pause before it, the remembered status is still BeforeGameStart, so UnPause takes a
// running game back to that. Call it only to end a pause.
TEST_F(GameManagerTest, UnPauseWithoutPauseRestoresBeforeGameStart)
{
    game->SetStatus(Status::GameInProgress);
    game->UnPause();
    EXPECT_EQ(game->Status, Status::BeforeGameStart);
    EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
}

// The timer stops at 0 however much is taken off: 5 − 1000 leaves 0. Each time it runs out the
// hero gets one infection death, so refilling it to 1 and emptying it again brings the count to 2.
TEST_F(GameManagerTest, TimeRunningOutStartsOneInfectionDeath)
{
    game->TimeLeft = 5.0f;
    game->ChangeTimeLeft(-1000.0f);
    EXPECT_EQ(game->TimeLeft, 0.0f);
    EXPECT_EQ(hero->infectionDeaths, 1);
    game->TimeLeft = 1.0f;
    game->ChangeTimeLeft(-1.0f); // exactly zero counts as run out
    EXPECT_EQ(game->TimeLeft, 0.0f);
    EXPECT_EQ(hero->infectionDeaths, 2);
    game->SingletonPlayer = nullptr;
    game->ChangeTimeLeft(-1.0f); // no hero: stays at 0, nothing else
    EXPECT_EQ(game->TimeLeft, 0.0f);
}

// Reset also puts the game's time scale back to 1, sets the status to GameInProgress and raises
// GameStart. Since the timer and the lives come through unchanged, a caller that wants those fresh
// has to set them itself.
TEST_F(GameManagerTest, ResetZeroesTalliesPointsCoinsButKeepsTimeAndLives)
{
    game->GreenZombieKilled();
    game->BarricadeKilled();
    game->Points = 12;
    game->AddCoins(3);
    game->TimeLeft = 17;
    game->CurrentLives = 2;
    game->TimeScale = 0.5f;
    game->Reset();
    EXPECT_EQ(game->GreenZombiesKilled + game->BarricadesKilled, 0);
    EXPECT_EQ(game->Points, 0.0f);
    EXPECT_EQ(game->Coins, 0);
    EXPECT_EQ(game->TimeLeft, 17.0f);
    EXPECT_EQ(game->CurrentLives, 2);
    EXPECT_EQ(game->TimeScale, 1.0f);
    EXPECT_EQ(game->Status, Status::GameInProgress);
    EXPECT_EQ(events.events, std::vector<std::string>{"GameStart"});
}

// AddPoints leaves the HUD alone while SetPoints refreshes it, so code that adds points and wants
// them shown at once must ask for the refresh. A change of lives goes through InitializeLives,
// both when setting and when losing them.
TEST_F(GameManagerTest, HudRefreshesOnlyWhereTheRunStateSaysSo)
{
    auto& hud = scene().CreateObject("hud").AddComponent<FakeHud>();
    game->AddPoints(1);
    EXPECT_EQ(hud.Count("RefreshPoints"), 0);
    game->SetPoints(4);
    game->AddCoins(1);
    game->ChangeTimeLeft(1);
    game->SetLives(3);
    game->LoseLives(1);
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"RefreshPoints", "RefreshCoins", "RefreshTimeLeft",
                                                   "InitializeLives", "InitializeLives"}));
    EXPECT_EQ(game->CurrentLives, 2);
}

// One row of the points test. The halted flag goes to MovingPanelPaused, and the points expected
// in a frame are a hundredth of the rate: 20 gives 0.2, so 30 frames add 6.
struct PointsCase
{
    const char* name;
    Status status;
    float rate;
    bool halted;
    float expectedPerFrame;
};

TEST_F(GameManagerTest, PointsRoutineAddsOnlyWhileRunning)
{
    const PointsCase cases[] = {
        {"running", Status::GameInProgress, 20, false, 0.2f},
        {"paused status", Status::Paused, 20, false, 0},
        {"life lost", Status::LifeLost, 20, false, 0},
        {"before start", Status::BeforeGameStart, 20, false, 0},
        {"world halted", Status::GameInProgress, 20, true, 0},
        {"zero rate", Status::GameInProgress, 0, false, 0},
    };
    for (const auto& c : cases)
    {
        game->Points = 0;
        game->SetStatus(c.status);
        game->SetPointsPerSecond(c.rate);
        game->MovingPanelPaused = c.halted;
        game->AutoIncrementScore(true);
        // Taken after the routine has started, so that anything it adds at the start isn't counted
        // among the 30 frames.
        const float afterStart = game->Points;
        Frames(30);
        // Each row starts one routine and must stop it again, or it would go on adding points in
        // the rows that follow.
        game->AutoIncrementScore(false);
        EXPECT_NEAR(game->Points - afterStart, c.expectedPerFrame * 30, 1e-3) << c.name;
    }
}

// Starting again doesn't replace the running routine. At a rate of 10 each adds 0.1 a frame, so
// two of them make 2 points in 10 frames; after one stop the earlier routine still makes 1. Every
// start therefore needs its own stop.
TEST_F(GameManagerTest, SecondPointsRoutineDoublesTheRateAndStopEndsOnlyTheLast)
{
    game->SetStatus(Status::GameInProgress);
    game->SetPointsPerSecond(10);
    game->AutoIncrementScore(true);
    game->AutoIncrementScore(true);
    game->Points = 0;
    Frames(10);
    EXPECT_NEAR(game->Points, 2.0f, 1e-3);
    game->AutoIncrementScore(false);
    game->Points = 0;
    Frames(10);
    EXPECT_NEAR(game->Points, 1.0f, 1e-3);
}

// The rows spell out the rules. MovingPaused halts the scrolling, even when pauses are ignored,
// and the timer too. The panel and dying flags halt only the plain scrolling question. Sounds are
// held by the dying flag or the Paused status. The run advances only in GameInProgress with no
// flag set. Status alone never halts scrolling here: Paused without flags still answers false.
TEST_F(GameManagerTest, WorldHaltQueriesFollowStatusFlagsAndOptOut)
{
    const struct
    {
        Status status;
        bool panel, moving, dying;
        bool scrolling, scrollingIgnoringPause, timer, advancing, sounds;
    } cases[] = {
        // status                 panel  moving dying  scroll ignore timer  advance sounds
        {Status::GameInProgress, false, false, false, false, false, false, true, false},
        {Status::GameInProgress, true, false, false, true, false, false, false, false},
        {Status::GameInProgress, false, true, false, true, true, true, false, false},
        {Status::GameInProgress, false, false, true, true, false, false, false, true},
        {Status::GameInProgress, true, true, true, true, true, true, false, true},
        {Status::Paused, false, false, false, false, false, false, false, true},
        {Status::BeforeGameStart, false, false, false, false, false, false, false, false},
        {Status::LifeLost, false, true, false, true, true, true, false, false},
        {Status::GameOver, false, false, false, false, false, false, false, false},
    };
    for (const auto& c : cases)
    {
        game->Status = c.status;
        game->MovingPanelPaused = c.panel;
        game->MovingPaused = c.moving;
        game->MovingPausedDying = c.dying;
        const std::string row = std::string(gm::ToString(c.status)) + (c.panel ? " panel" : "") +
                                (c.moving ? " moving" : "") + (c.dying ? " dying" : "");
        EXPECT_EQ(gm::GameManager::IsScrollingHalted(), c.scrolling) << row;
        EXPECT_EQ(gm::GameManager::IsScrollingHalted(true), c.scrollingIgnoringPause) << row;
        EXPECT_EQ(gm::GameManager::IsTimerHalted(), c.timer) << row;
        EXPECT_EQ(gm::GameManager::IsRunAdvancing(), c.advancing) << row;
        EXPECT_EQ(gm::GameManager::AreSoundsHeld(), c.sounds) << row;
    }
}

// An advert service whose card the test puts up and takes down.
class CardAds final : public gm::AdServiceBase
{
public:
    bool up = false;
    void Show(std::string_view) override {}
    void Update(float) override {}
    bool ShowsCard() const override { return up; }
};

// The run keeps the services it found; one asked before they exist must still see them later,
// and every question follows the card as it goes up and down.
TEST_F(GameManagerTest, CardQuestionsFollowServicesMadeAfterTheRun)
{
    // The test means something only if no services exist yet, so it stops here if they do.
    ASSERT_EQ(engine.FindExtension<gm::PlatformServices>(), nullptr);
    game->Status = Status::GameInProgress;
    // Asked once while there is nothing to find, so that a remembered miss would show up in the
    // loop below.
    EXPECT_FALSE(game->HeldByCard());
    EXPECT_TRUE(gm::GameManager::IsRunAdvancing());

    auto ads = std::make_unique<CardAds>();
    // The reference is taken before the pointer is moved away. The move hands over ownership but
    // leaves the object where it is, so the test can still work the card.
    CardAds& card = *ads;
    engine.Services().SetAds(std::move(ads));
    // Goes up and down twice, so that an answer kept from an earlier turn would fail. A card halts
    // scrolling even when pauses are ignored, and stops the timer and the sounds as well.
    for (const bool up : {true, false, true, false})
    {
        card.up = up;
        EXPECT_EQ(game->HeldByCard(), up);
        EXPECT_EQ(gm::GameManager::IsHeldByCard(), up);
        EXPECT_EQ(gm::GameManager::IsScrollingHalted(true), up);
        EXPECT_EQ(gm::GameManager::IsTimerHalted(), up);
        EXPECT_EQ(gm::GameManager::IsRunAdvancing(), !up);
        EXPECT_EQ(gm::GameManager::AreSoundsHeld(), up);
    }
}

// The static questions must answer false without a run, and asking must not create one. The last
// two checks look for a manager made on the way.
TEST_F(RunTest, WorldHaltQueriesWithoutARunMakeNone)
{
    EXPECT_FALSE(gm::GameManager::IsScrollingHalted());
    EXPECT_FALSE(gm::GameManager::IsTimerHalted());
    EXPECT_FALSE(gm::GameManager::IsRunAdvancing());
    EXPECT_FALSE(gm::GameManager::AreSoundsHeld());
    EXPECT_EQ(gm::GameManager::Registered(), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<gm::GameManager>(), nullptr);
}

// The awake flag is read again only after a frame, which gives the scene change time to take the
// manager away.
TEST_F(GameManagerTest, TheRunKeepsTheScreenAwakeUntilItsSceneGoes)
{
    EXPECT_TRUE(engine.KeepScreenAwake());
    EXPECT_FALSE(engine.VSync());
    engine.ReplaceActiveScene("MainMenu", [](gm::Scene&) {});
    Frames(1);
    EXPECT_FALSE(engine.KeepScreenAwake());
}

TEST_F(GameManagerTest, QuitRaisesSave)
{
    engine.Quit();
    EXPECT_EQ(events.events, std::vector<std::string>{"Save"});
}

// A lookup by key gives the very object the named accessor returns, so sources can be compared by
// address. An unknown key gives null, which callers must check. The size is a lower bound, so
// adding a source doesn't break the test.
TEST(DamageSourceTest, RegistryHoldsTheNineInstances)
{
    const gm::DamageSource* green = gm::DamageSource::GetDamageSourceByKey("green_zombie");
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green, &gm::DamageSource::GreenZombie());
    EXPECT_EQ(green->Name, "Vom Zom");
    EXPECT_EQ(gm::DamageSource::GetDamageSourceByKey("zombie"), nullptr);
    EXPECT_GE(gm::DamageSource::DamageSourceByKey().size(), 9u);
    EXPECT_EQ(gm::DamageSource::GetDamageSourceByKey("barricade")->DamageType,
              gm::DamageSource::Type::Barricade);
}
} // namespace
