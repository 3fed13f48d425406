// The game scene teaches a new player the controls in the HUD, names the keys bound now, and
// remembers in the data folder what the player has learned.
#include "run/FirstRunHints.h"

#include "platform/core/GameObject.h"
#include "platform/files/PlayerSettings.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "run/DamageSource.h"
#include "run/GameManager.h"
#include "run/HintMemory.h"
#include "run/LevelManager.h"
#include "scenes/GameScene.h"
#include "support/EngineFixture.h"

#include <fstream>
#include <nlohmann/json.hpp>

using namespace gm;

namespace
{
// Presses one key or pad button (as the device layer notes it) or puts one finger down, on
// one frame.
class OneEvent final : public IInputBackend
{
public:
    enum class Kind
    {
        Key,
        Pad,
        Touch,
    };
    Kind kind = Kind::Key;
    int32_t code = 0;
    Vec2 at{0.0f};
    uint64_t frame = 0;
    // `frame` is compared with the engine's frame number, so it has to be set ahead of the frame
    // it is meant for. A touch takes three polls: with `frame` 200 it begins at 200, ends at 201
    // and the list is emptied at 202. A key or pad press is noted at 200 alone.
    void Poll(Input& input, uint64_t now) override
    {
        if (now == frame + 1 && kind == Kind::Touch)
            input.SetTouches({Touch{3, at, Vec2(0.0f), TouchPhase::Ended}});
        else if (now == frame + 2 && kind == Kind::Touch)
            input.SetTouches({});
        if (now != frame)
            return;
        if (kind == Kind::Key)
            input.NoteKeyPressed(code);
        else if (kind == Kind::Pad)
            input.NotePadPressed(static_cast<int>(code));
        else
            input.SetTouches({Touch{3, at, Vec2(0.0f), TouchPhase::Began}});
    }
};

// Each Run() builds the game scene anew over the same data folder, so what one run saves the next
// one reads. The new scene brings its own objects, which is why Hints() and Hero() look them up on
// every call.
class FirstRunHintsTest : public EngineTest
{
protected:
    // No scene is built yet, so a test can first put settings or learned hints into the data
    // folder.
    void SetUp() override { RegisterScenes(engine.Scenes()); }
    void TearDown() override
    {
        engine.GetInput().SetBackend(nullptr);
        // The next test's folder is read afresh.
        PlayerSettings::Current() = PlayerSettings{};
        EngineTest::TearDown();
    }
    // A new run, past its countdown.
    void Run()
    {
        engine.Scenes().BuildNow(kGameSceneName);
        Frames(150);
        ASSERT_EQ(GameManager::Registered()->Status, GameManager::GameStatus::GameInProgress);
    }
    FirstRunHints& Hints() { return *engine.FindObjectOfType<FirstRunHints>(); }
    // The hint the HUD shows now, "" when none.
    std::string Shown()
    {
        const ui::Text* text = Hints().HintText.Get();
        return text && text->IsActiveAndEnabled() ? text->GetText() : std::string();
    }
    Player& Hero()
    {
        return *static_cast<Player*>(LevelManager::Registered()->CurrentPlayableCharacters[0].Get());
    }
    // Seconds become frames at 30 a second: 0.5 gives 15, with the press at now + 1 and the
    // release at now + 16. The two extra frames let the release be played before `lift`, a local,
    // is detached.
    void HoldLift(float seconds)
    {
        ScriptedInput lift;
        const uint64_t now = engine.GetTime().FrameCount();
        const auto frames = static_cast<uint64_t>(seconds * 30.0f);
        lift.Press(now + 1, "Left");
        lift.Release(now + 1 + frames, "Left");
        engine.GetInput().SetBackend(&lift);
        Frames(static_cast<int>(frames) + 2);
        engine.GetInput().SetBackend(nullptr);
    }
    // Reads the file and not the live component, so it shows what a later run would find.
    HintMemory Saved() { return HintMemory::Load(engine.GetPaths().dataDir); }
    void Learned(std::initializer_list<Hint> hints)
    {
        // Starts from an empty memory and replaces the file, so the hints given are the only ones
        // learned. Call it before Run().
        HintMemory memory;
        for (Hint h : hints)
            memory.Learn(h);
        ASSERT_TRUE(memory.Save(engine.GetPaths().dataDir));
    }
    static std::string LiftOnKeys() { return "Hold " + KeyName(keys::kSpace) + " to fly"; }
    static std::string AimOnKeys() { return KeyName(keys::kI) + " / " + KeyName(keys::kK) + " to aim"; }
};

TEST_F(FirstRunHintsTest, AFirstRunTeachesLiftingUntilTheRobotHasFlownASecondAndALaterRunDoesNot)
{
    Run();
    EXPECT_EQ(Shown(), LiftOnKeys());
    HoldLift(0.5f);
    EXPECT_EQ(Shown(), LiftOnKeys()) << "half a second of lift is not yet learning it";
    // 15 frames and then 21 make 1.2 s. Neither hold reaches a second by itself, so the time has
    // to add up over separate holds.
    HoldLift(0.7f);
    EXPECT_EQ(Shown(), AimOnKeys()) << "lifted for a second: the aim comes next";
    EXPECT_TRUE(Saved().Learned(Hint::Lift));
    EXPECT_FALSE(Saved().Learned(Hint::Aim));

    Run();
    EXPECT_EQ(Shown(), AimOnKeys()) << "a later run does not teach lifting again";

    // Dragging the right half aims; the hint goes and is not shown again.
    ScriptedInput drag;
    const uint64_t now = engine.GetTime().FrameCount();
    const float x = static_cast<float>(engine.GetInput().ScreenWidth()) * 0.75f;
    drag.SetTouches(now + 1, {Touch{5, Vec2(x, 400.0f), Vec2(0.0f), TouchPhase::Began}});
    // The finger moves from 480 to 840 in steps of 40 and lifts at 880, all at three quarters of
    // the width, inside the aiming half.
    for (uint64_t f = 2; f < 12; ++f)
        drag.SetTouches(now + f, {Touch{5, Vec2(x, 400.0f + 40.0f * static_cast<float>(f)), Vec2(0.0f, 40.0f),
                                        TouchPhase::Moved}});
    drag.SetTouches(now + 12, {Touch{5, Vec2(x, 880.0f), Vec2(0.0f), TouchPhase::Ended}});
    drag.SetTouches(now + 13, {});
    engine.GetInput().SetBackend(&drag);
    Frames(14);
    engine.GetInput().SetBackend(nullptr);
    EXPECT_TRUE(Saved().Learned(Hint::Aim));
    // Both wordings are ruled out because the text follows the device last used, here a touch;
    // checking the key wording alone could pass with the hint still up.
    EXPECT_NE(Shown(), "Drag on the right half of the screen to aim");
    EXPECT_NE(Shown(), AimOnKeys());
    Run();
    EXPECT_EQ(Shown(), "");
}

TEST_F(FirstRunHintsTest, AHintNotActedOnLeavesAfterAFewSecondsAndComesBackNextRun)
{
    Run();
    ASSERT_EQ(Shown(), LiftOnKeys());
    Frames(static_cast<int>(Hints().ShowSeconds * 30.0f) + 2);
    EXPECT_EQ(Shown(), AimOnKeys()) << "the run goes on; the next hint takes the place";
    EXPECT_GT(LevelManager::Registered()->DistanceTraveled, 20.0f) << "hints never pause the run";
    Frames(static_cast<int>(Hints().ShowSeconds * 30.0f) + 2);
    EXPECT_NE(Shown(), AimOnKeys());
    // Running out of time does not teach these two, unlike the infection and health hints, which
    // count as learned once shown to the end.
    EXPECT_FALSE(Saved().Learned(Hint::Lift));
    EXPECT_FALSE(Saved().Learned(Hint::Aim));
    Run();
    EXPECT_EQ(Shown(), LiftOnKeys());
}

TEST_F(FirstRunHintsTest, ARemappedLiftKeyIsTheOneNamed)
{
    PlayerSettings remapped;
    remapped.bindings.BindKey(InputAction::Lift, 0, 'l');
    // The remapped key reaches the game only through this file; the settings object here is a
    // local one.
    ASSERT_TRUE(remapped.Save(engine.GetPaths().dataDir));
    Run();
    EXPECT_EQ(Shown(), "Hold " + KeyName('l') + " to fly");
}

TEST_F(FirstRunHintsTest, TheHintNamesTheControlsOfTheDeviceLastUsed)
{
    const InputBindings defaults = InputBindings::Defaults();
    // The touch on the right half still expects the lift text: the device chooses the words, not
    // the place touched.
    const struct
    {
        OneEvent::Kind kind;
        int32_t code;
        float x; // fraction of the screen's width
        std::string expected;
    } cases[] = {
        {OneEvent::Kind::Pad, pad::kB, 0.0f,
         "Hold " + PadButtonName(defaults.Pad(InputAction::Lift)) + " to fly"},
        {OneEvent::Kind::Touch, 0, 0.25f, "Hold the left half of the screen to fly"},
        {OneEvent::Kind::Touch, 0, 0.75f, "Hold the left half of the screen to fly"},
    };
    for (const auto& c : cases)
    {
        Run();
        OneEvent event;
        event.kind = c.kind;
        event.code = c.code;
        event.at = Vec2(c.x * static_cast<float>(engine.GetInput().ScreenWidth()), 700.0f);
        event.frame = engine.GetTime().FrameCount() + 1;
        engine.GetInput().SetBackend(&event);
        // Four frames cover the touch's begin, end and clearing, with one to spare. So short a
        // touch is far from the second of lift that would retire the hint.
        Frames(4);
        engine.GetInput().SetBackend(nullptr);
        EXPECT_EQ(Shown(), c.expected) << "event kind " << static_cast<int>(c.kind);
    }
}

TEST_F(FirstRunHintsTest, TheTimerHintComesUnderTwentySecondsAndTheHealthHintAtTheFirstHit)
{
    // With lifting and aiming learned, their hints can't hold the single place that the infection
    // and health hints need.
    Learned({Hint::Lift, Hint::Aim});
    Run();
    EXPECT_EQ(Shown(), "") << "nothing left to teach yet";
    GameManager::Registered()->TimeLeft = 19.9f;
    Frames(1);
    EXPECT_EQ(Shown(), "Kills and anti-virus vials push the infection back");
    // The hit lands while the infection hint is up, so the health hint has to wait until that one
    // has had its full time.
    Hero().Hit(10.0f, nullptr, &DamageSource::GreenZombie(), Vec3(0.0f), false);
    Frames(1);
    EXPECT_EQ(Shown(), "Kills and anti-virus vials push the infection back") << "one hint at a time";
    Frames(static_cast<int>(Hints().ShowSeconds * 30.0f) + 2);
    EXPECT_TRUE(Saved().Learned(Hint::Infection)) << "shown to its end";
    EXPECT_EQ(Shown(), "Red bar: your health. Green bar: the infection");
    Frames(static_cast<int>(Hints().ShowSeconds * 30.0f) + 2);
    EXPECT_TRUE(Saved().Learned(Hint::Health));
    EXPECT_EQ(Shown(), "");

    Run();
    GameManager::Registered()->TimeLeft = 15.0f;
    Hero().Hit(10.0f, nullptr, &DamageSource::GreenZombie(), Vec3(0.0f), false);
    Frames(2);
    EXPECT_EQ(Shown(), "") << "learned: never again";
}
} // namespace
