/*
 * Lays out the controls window and hands its widgets to a ControlsPanel component. A table has one
 * row per input action, with two key columns and a gamepad column; below it come the comfort
 * switches, a status line and the reset and close buttons. The buttons get no click action here:
 * the panel holds handles to them, except for the close button, which hides the window through
 * ToggleUIWindow.
 */
#include "scenes/ControlsScreen.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "presentation/ControlsPanel.h"
#include "presentation/ToggleUIWindow.h"
#include "scenes/MenuKit.h"
#include "scenes/art/Palette.h"

#include <string>

namespace gm::menu
{
namespace
{
namespace palette = art::palette;
using Align = ui::Text::Alignment;

// One x for each heading and each of the panel's columns, so kColumns must not exceed these three
// entries.
constexpr float kColumnX[] = {-180.0f, 200.0f, 580.0f};
constexpr float kCaptionX = -560.0f;
constexpr float kFirstRowY = 250.0f;
constexpr float kRowStep = 92.0f;
} // namespace

GameObject& BuildControls(GameObject& canvas)
{
    GameObject& window = Window(canvas, "ControlsWindow", "CONTROLS", {1720.0f, 1020.0f});
    GameObject& panel = *window.FindChild("Panel");

    const char* headings[] = {"KEY", "OTHER KEY", "GAMEPAD"};
    Label(panel, "ActionHeading", "ACTION", {kCaptionX, 340.0f}, {360.0f, 60.0f}, 34.0f, Align::MiddleLeft,
          palette::kRobotShade);
    for (int c = 0; c < 3; ++c)
        Label(panel, std::string(headings[c]) + "Heading", headings[c], {kColumnX[c], 340.0f},
              {340.0f, 60.0f}, 34.0f, Align::MiddleCenter, palette::kRobotShade);

    auto& controls = panel.AddComponent<ControlsPanel>();
    for (int a = 0; a < kInputActionCount; ++a)
    {
        const auto action = static_cast<InputAction>(a);
        // Rows go down by 92 from 250, so the fifth action lies at -118.
        const float y = kFirstRowY - static_cast<float>(a) * kRowStep;
        const std::string id(InputBindings::IdOf(action));
        Label(panel, id, InputBindings::CaptionOf(action), {kCaptionX, y}, {360.0f, 76.0f}, 40.0f,
              Align::MiddleLeft);
        // Each button is stored under its action and column, the same indices that build its
        // object name. The last column is the gamepad's and is coloured pink.
        for (int c = 0; c < ControlsPanel::kColumns; ++c)
            controls.Cells[static_cast<std::size_t>(a)][static_cast<std::size_t>(c)] = Handle<ui::Button>(
                &Button(panel, id + "_" + std::to_string(c), "-", {kColumnX[c], y}, {340.0f, 76.0f}, {},
                        c == ControlsPanel::kColumns - 1 ? palette::kNeonPink : palette::kRobotBlue, 34.0f));
    }

    // Leaves room for five action rows: 250 - 460 - 40 puts the switches at -250. A sixth row
    // would land at -210 and run into them, so this must change along with the number of actions.
    const float comfortY = kFirstRowY - 5.0f * kRowStep - 40.0f;
    // The comfort switches, a row of four.
    auto comfort = [&](const char* id, const char* caption, int slot)
    {
        // Centres fall at -630, -210, 210 and 630. With buttons 400 wide that leaves gaps of 20.
        const float x = -630.0f + 420.0f * static_cast<float>(slot);
        return Handle<ui::Button>(
            &Button(panel, id, caption, {x, comfortY}, {400.0f, 84.0f}, {}, palette::kMetal, 30.0f));
    };
    controls.ReduceShakeButton = comfort("ReduceShake", "REDUCE SHAKE", 0);
    controls.ReduceFlashesButton = comfort("ReduceFlashes", "REDUCE FLASHES", 1);
    controls.TextScaleButton = comfort("TextScale", "TEXT SIZE", 2);
    controls.FrameRateButton = comfort("FrameRate", "FRAMES", 3);
    controls.StatusText =
        Handle<ui::Text>(&Label(panel, "Status", "", {0.0f, comfortY - 90.0f}, {1500.0f, 60.0f}, 30.0f,
                                Align::MiddleCenter, palette::kHazard));

    const float bottomY = -430.0f;
    controls.ResetButton = Handle<ui::Button>(&Button(panel, "Reset", "RESET TO DEFAULTS", {-260.0f, bottomY},
                                                      {500.0f, 96.0f}, {}, palette::kRobotBlue, 36.0f));
    ui::Button& done =
        Button(panel, "Close", "DONE", {260.0f, bottomY}, {300.0f, 96.0f}, {}, palette::kMetal);
    // The close button also answers the cancel input, so the window can be left without pointing
    // at it.
    done.IsCancel = true;
    done.GetGameObject().AddConfigured<ToggleUIWindow>(
        [&](ToggleUIWindow& t)
        {
            t.Window = window;
            t.Hide = true;
        });
    return window;
}
} // namespace gm::menu
