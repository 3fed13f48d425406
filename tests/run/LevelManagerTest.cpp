/*
 * Steps a level through the engine frame by frame and checks what happens to the run: countdown,
 * speed and distance, bounds, a hero's death and return, leaving for the menu, and input from
 * buttons, keys and touch zones. Typically a test builds its scene with MakeLevel, runs one frame
 * so that the hero exists, then sets public fields or calls methods and advances time by chosen
 * amounts. Results are read back from the game's status, the recorded HUD calls and the event log.
 * The achievement rules are driven by triggering events directly, without a level.
 */
#include "RunFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/files/Achievements.h"
#include "run/AchievementRules.h"
#include "run/DamageSource.h"
#include "run/InputManager.h"

using Status = gm::GameManager::GameStatus;

namespace
{
// Three numbers and the start text take one second each, so a countdown of 3 lasts 4 s. At 30
// frames a second that is 120 frames: after 119 the status is unchanged, and the 120th starts the
// run.
TEST_F(RunTest, CountdownShowsEachNumberForASecondThenStartsTheRun)
{
    MakeLevel(3, "GO");
    auto& hud = scene().CreateObject("hud").AddComponent<FakeHud>();
    engine.Step(0.0f); // Start
    ASSERT_NE(Hero(), nullptr);
    EXPECT_EQ(game->Status, Status::BeforeGameStart);
    const float timeAtStart = game->TimeLeft;
    std::vector<std::string> texts;
    // rfind with position 0 is a prefix test, so other HUD calls may come between the countdown
    // texts without failing the comparison.
    for (const auto& c : hud.calls)
        if (c.rfind("Text ", 0) == 0)
            texts.push_back(c);
    EXPECT_EQ(texts, std::vector<std::string>{"Text 3"});
    Frames(119, 1.0f / 30.0f); // 3.97 s
    EXPECT_EQ(game->Status, Status::BeforeGameStart);
    Frames(1, 1.0f / 30.0f); // 4.0 s: "GO" has had its second
    EXPECT_EQ(game->Status, Status::GameInProgress);
    texts.clear();
    for (const auto& c : hud.calls)
        if (c.rfind("Text ", 0) == 0)
            texts.push_back(c);
    EXPECT_EQ(texts, (std::vector<std::string>{"Text 3", "Text 2", "Text 1", "Text GO"}));
    EXPECT_EQ(hud.Count("Countdown off"), 1);
    EXPECT_NEAR(timeAtStart - game->TimeLeft, 4.0f, 1e-3); // the timer ran during the countdown
    EXPECT_EQ(events.events.back(), "GameStart");
}

TEST_F(RunTest, BoostPanelLeavesTheStartToSomeoneElse)
{
    // The countdown is 3 as before, but with the boost panel set the frames alone must not start
    // the run; the direct LevelStart call does.
    MakeLevel(3, "GO", true);
    Frames(200);
    EXPECT_EQ(game->Status, Status::BeforeGameStart);
    level->LevelStart();
    EXPECT_EQ(game->Status, Status::GameInProgress);
}

TEST_F(RunTest, DistanceCountsOnlyWhileRunningButSpeedRisesAlways)
{
    MakeLevel(0, "");
    engine.Step(0.0f);
    ASSERT_EQ(game->Status, Status::GameInProgress);
    // A null flag means the status alone decides the case. Otherwise the flag points into the live
    // GameManager and is raised for that case only.
    struct Case
    {
        const char* name;
        Status status;
        bool* flag;
        bool distanceGrows;
    };
    const Case cases[] = {
        {"running", Status::GameInProgress, nullptr, true},
        {"life lost", Status::LifeLost, nullptr, false},
        {"panel", Status::GameInProgress, &game->MovingPaused, false},
        {"boss", Status::GameInProgress, &game->MovingPanelPaused, false},
        {"dying", Status::GameInProgress, &game->MovingPausedDying, false},
    };
    for (const auto& c : cases)
    {
        game->SetStatus(c.status);
        if (c.flag)
            *c.flag = true;
        // Set back for each case, because the step of the case before has raised it.
        level->Speed = 20.0f;
        const float d0 = level->DistanceTraveled;
        engine.Step(0.5f);
        // The 0.5 s step counts as only 1/3 s of game time, so the running case covers 20 / 5 *
        // 1/3 = 1.33, and the stopped ones cover nothing.
        EXPECT_NEAR(level->DistanceTraveled - d0, c.distanceGrows ? 20.0f / 5.0f * 1.0f / 3.0f : 0.0f, 1e-4)
            << c.name;
        EXPECT_GT(level->Speed, 20.0f) << c.name;
        // Lowered again, or this pause would carry over into the next case.
        if (c.flag)
            *c.flag = false;
    }
}

TEST_F(RunTest, SpeedOvershootsTheMaximumOnceAndStays)
{
    MakeLevel(0, "");
    engine.Step(0.0f);
    // The first frame adds 1 * 1 s to 49.5 and the result stays at 50.5, not cut back to the
    // maximum. The second, equal frame adds nothing, so the speed is neither raised further nor
    // corrected.
    level->Speed = 49.5f;
    level->SpeedAcceleration = 1.0f;
    engine.GetTime().SetTimeScale(3.0f); // one frame of 1/3 s * 3 = 1 s
    engine.Step(1.0f / 3.0f);
    EXPECT_NEAR(level->Speed, 50.5f, 1e-4);
    engine.Step(1.0f / 3.0f);
    EXPECT_NEAR(level->Speed, 50.5f, 1e-4);
}

TEST_F(RunTest, TemporarySpeedFactorsKeepTheFirstSavedSpeed)
{
    MakeLevel(0, "");
    engine.Step(0.0f);
    // Without acceleration, the factors are the only thing that changes the speed here.
    level->SpeedAcceleration = 0.0f;
    level->Speed = 12.0f;
    level->TemporarilyMultiplySpeed(2.0f, 5.0f);
    // The second factor applies to the saved 12, not to the already doubled 24: 12 * 3 = 36, where
    // stacking would give 72. Restoring therefore returns to 12.
    level->TemporarilyMultiplySpeed(3.0f, 5.0f);
    EXPECT_FLOAT_EQ(level->Speed, 36.0f);
    Frames(15, 1.0f / 3.0f); // 5 s: used up
    EXPECT_FLOAT_EQ(level->Speed, 36.0f);
    Frames(2, 1.0f / 3.0f); // the frame after it ran out restores
    EXPECT_FLOAT_EQ(level->Speed, 12.0f);
    EXPECT_FALSE(level->TemporarySpeedFactorActive());
}

TEST_F(RunTest, RecycleAndDeathBoundsAreInclusive)
{
    MakeLevel(0, "");
    // Recycle box: half extents 10, grown by 2 => touches at x = 12.
    const struct
    {
        float x;
        bool recycled;
    } recycle[] = {{12.5f, false}, {12.51f, true}, {-12.5f, false}, {0.0f, false}};
    // With a half extent of 0.5, an object at 12.5 has its near edge at exactly 12.0 and stays,
    // while at 12.51 the edge is at 12.01 and the object is recycled.
    for (const auto& c : recycle)
        EXPECT_EQ(level->CheckRecycleCondition(gm::Bounds{gm::Vec3(c.x, 0, 0), gm::Vec3(0.5f)}, 2.0f),
                  c.recycled)
            << c.x;
    EXPECT_FALSE(
        level->CheckDeathCondition(gm::Bounds{gm::Vec3(10.5f, 0, 0), gm::Vec3(0.5f)})); // just touches: lives
    // The near edge is at 10.6 - 0.5 = 10.1, past the 10 of the death bounds, which take no
    // margin.
    EXPECT_TRUE(level->CheckDeathCondition(gm::Bounds{gm::Vec3(10.6f, 0, 0), gm::Vec3(0.5f)}));
}

TEST_F(RunTest, ADeathLeadsOneSecondLaterToLifeLostAndTheReviveScreen)
{
    MakeLevel(0, "");
    auto& hud = scene().CreateObject("hud").AddComponent<FakeHud>();
    engine.Step(0.0f);
    FakeHero* hero = Hero();
    ASSERT_NE(hero, nullptr);
    // The raw pointer dangles once the hero is destroyed; the handle turns false instead, so the
    // death can be observed through it.
    gm::Handle<FakeHero> heroHandle(hero);
    game->Points = 7;
    engine.Step(0.1f);
    level->KillCharacter(*hero, &gm::DamageSource::Rocket());
    engine.Step(0.3f);
    EXPECT_FALSE(heroHandle); // destroyed at the end of the frame of its death
    // Time since the death is now 3 * 0.3 = 0.9 s, still short of the one second after which the
    // life is lost.
    Frames(2, 0.3f);
    EXPECT_EQ(game->Status, Status::GameInProgress);
    engine.Step(0.1f); // one second after the death
    EXPECT_EQ(game->Status, Status::LifeLost);
    EXPECT_EQ(events.events.back(), "LifeLost");
    EXPECT_EQ(hud.Count("Revive on"), 1);
    EXPECT_TRUE(level->CurrentPlayableCharacters.empty());

    level->ResetLevel(); // the revive's path: a new hero, and the run goes on
    EXPECT_NE(Hero(), nullptr);
    EXPECT_EQ(game->Status, Status::GameInProgress);
}

TEST_F(RunTest, LeavingTheDeathBoundsKillsTheHero)
{
    MakeLevel(0, "");
    engine.Step(0.0f);
    // The hero's box then reaches up to y = -29.5, wholly below the bounds' lower edge at -10. The
    // frames after it cover both the check and the delay between death and LifeLost.
    Hero()->GetTransform().SetPosition(gm::Vec3(0, -30, 0));
    Frames(40);
    EXPECT_EQ(game->Status, Status::LifeLost);
}

TEST_F(RunTest, GotoLevelWithEmptyNameLoadsTheMainMenuAndUnpausesFirst)
{
    std::vector<std::string> loaded;
    engine.Scenes().Register("MainMenu", [&](gm::Scene& s) { loaded.push_back(s.Name()); });
    MakeLevel(0, "");
    engine.Step(0.0f);
    game->Pause();
    level->GotoLevel("");
    EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f); // unpaused at once, no fade wait while paused
    // A frame of zero length is enough for the scene change, which shows that no fade time is
    // being waited for.
    engine.Step(0.0f);
    EXPECT_EQ(loaded, std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(engine.ActiveScene().Name(), "MainMenu");
}

TEST_F(RunTest, ButtonsActOnCharactersOrContinueAfterTheRun)
{
    struct Counting : FakeHero
    {
        int lefts = 0;
        void LeftStart() override { ++lefts; }
    };
    // The level holds a pointer to heroTemplate, so replacing its content works as long as it
    // happens before the first frame creates the hero. The cast to Counting below relies on this.
    heroTemplate = gm::Template{"Hero", [](gm::GameObject& root) { root.AddComponent<Counting>(); }};
    MakeLevel(0, "");
    level->ControlScheme = gm::LevelManager::Controls::LeftRight;
    auto& input = scene().CreateObject("input").AddComponent<gm::InputManager>();
    engine.Step(0.0f);
    auto* hero = static_cast<Counting*>(Hero());
    input.Invoke("LeftButtonDown");
    EXPECT_EQ(hero->lefts, 1);
    // An unknown action name is reported by the return value.
    EXPECT_FALSE(input.Invoke("NoSuchButtonDown"));

    // In this status the button does not reach the old hero: its count stays at 1 and one new hero
    // takes its place. The old one is read before the next Step, as destruction waits for the end
    // of a frame.
    game->SetStatus(Status::LifeLost); // Left continues: a new hero
    input.LeftButtonDown();
    EXPECT_EQ(hero->lefts, 1);
    EXPECT_EQ(level->CurrentPlayableCharacters.size(), 1u);
    EXPECT_NE(Hero(), hero);

    gm::ScriptedInput keys; // the keyboard path
    // The press is scheduled for the frame that the next Step runs, hence the count plus one.
    keys.Press(engine.GetTime().FrameCount() + 1, "Pause");
    engine.GetInput().SetBackend(&keys);
    engine.Step(0.0f);
    // The engine holds only a pointer to the local keys, so it must be detached before they go out
    // of scope.
    engine.GetInput().SetBackend(nullptr);
    EXPECT_EQ(game->Status, Status::Paused);
}

TEST_F(RunTest, AchievementRulesUnlockFromGameEvents)
{
    scene().CreateObject("rules").AddComponent<gm::AchievementRules>();
    auto& store = engine.Achievements();
    // A target of 2 lets the test see the step in between: the first Jump leaves this achievement
    // locked, the second unlocks it.
    store.Define({"toInfinityAndBeyond", "To infinity", 2, ""});
    engine.Events().Trigger("GameStart");
    engine.Events().Trigger("PauseOn");
    engine.Events().Trigger("Jump");
    EXPECT_TRUE(store.IsUnlocked("theFirestarter"));
    // PauseOn alone must not unlock this one.
    EXPECT_FALSE(store.IsUnlocked("timeStop"));
    EXPECT_TRUE(store.IsUnlocked("aSmallStepForMan"));
    EXPECT_FALSE(store.IsUnlocked("toInfinityAndBeyond"));
    engine.Events().Trigger("Jump");
    EXPECT_TRUE(store.IsUnlocked("toInfinityAndBeyond"));
    // Kept in the data folder.
    gm::AchievementsStore reloaded(engine.GetPaths().dataDir / "achievements.json");
    EXPECT_TRUE(reloaded.IsUnlocked("theFirestarter"));
    EXPECT_EQ(reloaded.Progress("toInfinityAndBeyond"), 2);
}
} // namespace

#include "platform/ui/CanvasGroup.h"
#include "run/TouchZone.h"

namespace
{
TEST_F(RunTest, TouchZonesPressTheirButtonOnTheInputManager)
{
    // Logs its calls in order, so that both the sequence and the number of held frames can be
    // compared.
    struct Lifter : FakeHero
    {
        std::vector<std::string> actions;
        void LeftStart() override { actions.push_back("start"); }
        void LeftEnd() override { actions.push_back("end"); }
        void LeftOngoing() override { actions.push_back("held"); }
    };
    heroTemplate = gm::Template{"Hero", [](gm::GameObject& root) { root.AddComponent<Lifter>(); }};
    MakeLevel(0, "");
    level->ControlScheme = gm::LevelManager::Controls::LeftRight;
    scene().CreateObject("input").AddComponent<gm::InputManager>();
    gm::GameObject& zoneObject = scene().CreateObject("LeftZone");
    auto& group = zoneObject.AddComponent<gm::ui::CanvasGroup>();
    auto& zone = zoneObject.AddConfigured<gm::TouchZone>(
        [](gm::TouchZone& z)
        {
            z.TouchZoneBinding = gm::TouchZone::TouchZoneActions::Left;
            z.SendPressedEvent = true;
        });
    engine.Step(0.0f);
    EXPECT_EQ(group.Alpha, 0.0f);
    // The action names come from the binding set above, and are in place after the first frame.
    EXPECT_EQ(zone.OnPointerDownAction, "LeftButtonDown");
    EXPECT_EQ(zone.OnPointerPressedAction, "LeftButtonPressed");
    auto* hero = static_cast<Lifter*>(Hero());
    // Pressing and releasing act at once, and each frame between them sends one held action. Two
    // frames give two entries, and the frame after the release adds none.
    zone.OnPointerDown({});
    Frames(2);
    zone.OnPointerUp({});
    Frames(1);
    EXPECT_EQ(hero->actions, (std::vector<std::string>{"start", "held", "held", "end"}));
}
} // namespace
