// The controls window of the settings: a cell takes the next key, swaps, resets, and saves.
#include "platform/core/GameObject.h"
#include "platform/files/PlayerSettings.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/ControlsPanel.h"
#include "scenes/GameScene.h"
#include "scenes/MenuScenes.h"
#include "support/EngineFixture.h"

#include <functional>

using namespace gm;

namespace
{
// Opens the controls window of the main menu scene and works it as a player would: a cell's
// OnSubmit starts the wait, then `feed` delivers one device event and a frame lets the panel take
// it. `window` and `panel` belong to the scene.
class ControlsScreenTest : public EngineTest
{
protected:
    struct Feed final : IInputBackend
    {
        std::function<void(Input&)> next;
        void Poll(Input& input, uint64_t) override
        {
            if (next)
                next(input);
            // One event for one frame: left in place, the same press would come again on every
            // later poll, also while another cell waits.
            next = nullptr;
        }
    };
    void SetUp() override
    {
        // The settings are shared by the whole process, so they go back to the defaults before the
        // scene is built and again in TearDown.
        PlayerSettings::Current() = PlayerSettings{};
        RegisterScenes(engine.Scenes());
        engine.GetInput().SetBackend(&feed);
        engine.Scenes().BuildNow(kMainMenuSceneName);
        Frames(2);
        window = scene().Find("ControlsWindow");
        ASSERT_TRUE(window);
        window->SetActive(true);
        Frames(1);
        panel = window->FindChild("Panel")->GetComponent<ControlsPanel>();
        ASSERT_TRUE(panel);
    }
    void TearDown() override
    {
        // `feed` dies with this fixture, so the engine has to let go of it first.
        engine.GetInput().SetBackend(nullptr);
        PlayerSettings::Current() = PlayerSettings{};
        EngineTest::TearDown();
    }
    // The row is the action's number. In these tests column 0 is a key cell and column 2 the pad
    // cell.
    std::string Caption(InputAction a, int column)
    {
        auto& cell = *panel->Cells[static_cast<std::size_t>(a)][static_cast<std::size_t>(column)];
        return cell.GetGameObject().FindChild("Label")->GetComponent<ui::Text>()->GetText();
    }
    void PressKey(int32_t key)
    {
        feed.next = [key](Input& in) { in.NoteKeyPressed(key); };
        Frames(1);
    }

    Feed feed;
    GameObject* window = nullptr;
    ControlsPanel* panel = nullptr;
};

TEST_F(ControlsScreenTest, ACellTakesTheNextKeySwapsAndTheChoiceIsSaved)
{
    EXPECT_EQ(Caption(InputAction::Lift, 0), KeyName(keys::kSpace));
    panel->Cells[static_cast<std::size_t>(InputAction::AimUp)][0]->OnSubmit();
    Frames(1);
    EXPECT_EQ(Caption(InputAction::AimUp, 0), "PRESS A KEY");
    PressKey(keys::kSpace);
    EXPECT_FALSE(panel->IsCapturing());
    const auto& table = PlayerSettings::Current().bindings;
    EXPECT_EQ(table.Key(InputAction::AimUp, 0), keys::kSpace);
    EXPECT_EQ(table.Key(InputAction::Lift, 0), keys::kI) << "swapped, not bound twice";
    EXPECT_EQ(Caption(InputAction::Lift, 0), KeyName(keys::kI));

    PlayerSettings onDisk;
    // Nothing in the test asks for a save, so finding the new table on disk shows that taking the
    // key wrote it.
    ASSERT_TRUE(onDisk.Load(engine.GetPaths().dataDir));
    EXPECT_EQ(onDisk.bindings, table);

    // The comfort switches and the reset.
    window->FindChild("Panel")->FindChild("ReduceShake")->GetComponent<ui::Button>()->OnSubmit();
    window->FindChild("Panel")->FindChild("TextScale")->GetComponent<ui::Button>()->OnSubmit();
    ASSERT_TRUE(PlayerSettings::Current().presentEveryRefresh);
    window->FindChild("Panel")->FindChild("FrameRate")->GetComponent<ui::Button>()->OnSubmit();
    // Pressed after the three switches, so the checks below can tell a reset of the bindings from
    // a reset of all settings.
    window->FindChild("Panel")->FindChild("Reset")->GetComponent<ui::Button>()->OnSubmit();
    Frames(1);
    EXPECT_EQ(PlayerSettings::Current().bindings, InputBindings::Defaults());
    EXPECT_TRUE(PlayerSettings::Current().reduceShake) << "reset is for the controls only";
    EXPECT_EQ(PlayerSettings::Current().textScalePercent, 125);
    EXPECT_FALSE(PlayerSettings::Current().presentEveryRefresh);
    ASSERT_TRUE(onDisk.Load(engine.GetPaths().dataDir));
    EXPECT_EQ(onDisk, PlayerSettings::Current());
    EXPECT_EQ(window->FindChild("Panel")
                  ->FindChild("ReduceShake")
                  ->FindChild("Label")
                  ->GetComponent<ui::Text>()
                  ->GetText(),
              "REDUCE SHAKE: ON");
    EXPECT_EQ(window->FindChild("Panel")
                  ->FindChild("FrameRate")
                  ->FindChild("Label")
                  ->GetComponent<ui::Text>()
                  ->GetText(),
              "FRAMES: 30");
}

TEST_F(ControlsScreenTest, ATapOrTheOtherDeviceGivesUpWaitingAndAPadCellTakesAButton)
{
    panel->Cells[static_cast<std::size_t>(InputAction::Pause)][2]->OnSubmit();
    Frames(2);
    ASSERT_TRUE(panel->IsCapturing());
    // A key does not bind a pad cell: it gives up, so a keyboard alone is never stuck.
    PressKey(keys::kSpace);
    EXPECT_FALSE(panel->IsCapturing());
    EXPECT_EQ(PlayerSettings::Current().bindings, InputBindings::Defaults());

    panel->Cells[static_cast<std::size_t>(InputAction::Pause)][0]->OnSubmit();
    Frames(2);
    ASSERT_TRUE(panel->IsCapturing());
    feed.next = [](Input& in) { in.PressMouse(0); };
    Frames(1);
    EXPECT_FALSE(panel->IsCapturing());
    EXPECT_EQ(PlayerSettings::Current().bindings, InputBindings::Defaults());
    // The button comes up again so that the pad case does not start with a tap still held.
    feed.next = [](Input& in) { in.ReleaseMouse(0); };
    Frames(1);

    // A pad cell takes the pad button, with a swap.
    panel->Cells[static_cast<std::size_t>(InputAction::Pause)][2]->OnSubmit();
    Frames(2);
    feed.next = [](Input& in) { in.NotePadPressed(pad::kA); };
    Frames(1);
    // Pause and Lift trade buttons: A was Lift's and Start was Pause's, so each now holds what the
    // other had.
    EXPECT_EQ(PlayerSettings::Current().bindings.Pad(InputAction::Pause), pad::kA);
    EXPECT_EQ(PlayerSettings::Current().bindings.Pad(InputAction::Lift), pad::kStart);
}
} // namespace
