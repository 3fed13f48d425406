/*
 * Runs the controls screen around one piece of state, the capture: a click on a cell goes to
 * BeginCapture, which suspends the menus' focus, and Update then watches the input until a key or
 * pad button is bound or the capture is given up. EndCapture gives the focus back, also on a reset
 * or when the panel is switched off. Bindings, switches and reset change the shared PlayerSettings
 * and then call Save, which writes them to the data folder and calls Refresh to rebuild the
 * captions.
 */
#include "presentation/ControlsPanel.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/files/PlayerSettings.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

#include <string>

namespace gm
{
namespace
{
// An unset button or one without a "Label" child is passed over, and a text that already matches
// is not set again.
void Caption(const Handle<ui::Button>& button, const std::string& text)
{
    if (ui::Button* b = button.Get())
        if (GameObject* label = b->GetGameObject().FindChild("Label"))
            if (auto* t = label->GetComponent<ui::Text>(); t && t->GetText() != text)
                t->SetText(text);
}

std::string OnOff(std::string_view what, bool on)
{
    return std::string(what) + (on ? ": ON" : ": OFF");
}
} // namespace

void ControlsPanel::Start()
{
    for (int a = 0; a < kInputActionCount; ++a)
        for (int c = 0; c < kColumns; ++c)
            if (ui::Button* b = Cells[static_cast<std::size_t>(a)][static_cast<std::size_t>(c)].Get())
                b->OnClick.AddListener([this, a, c] { BeginCapture(static_cast<InputAction>(a), c); });
    // The listeners below keep this reference, so the settings object must outlive them.
    auto& settings = PlayerSettings::Current();
    if (ui::Button* b = ReduceShakeButton.Get())
        b->OnClick.AddListener(
            [this, &settings]
            {
                settings.reduceShake = !settings.reduceShake;
                Save();
            });
    if (ui::Button* b = ReduceFlashesButton.Get())
        b->OnClick.AddListener(
            [this, &settings]
            {
                settings.reduceFlashes = !settings.reduceFlashes;
                Save();
            });
    if (ui::Button* b = TextScaleButton.Get())
        b->OnClick.AddListener(
            [this, &settings]
            {
                settings.CycleTextScale();
                Save();
            });
    if (ui::Button* b = FrameRateButton.Get())
        b->OnClick.AddListener(
            [this, &settings]
            {
                settings.presentEveryRefresh = !settings.presentEveryRefresh;
                Save();
            });
    if (ui::Button* b = ResetButton.Get())
        b->OnClick.AddListener(
            [this, &settings]
            {
                // A cell still waiting would otherwise show its prompt over the restored defaults
                // and take the next key.
                EndCapture();
                settings.bindings = InputBindings::Defaults();
                Save();
            });
    Refresh();
}

void ControlsPanel::BeginCapture(InputAction action, int column)
{
    // Called during a capture, this moves the wait to the new cell.
    _capturing = true;
    _armed = false;
    _action = action;
    _column = column;
    // The menus must not take the key meant for the binding.
    if (ui::EventSystem* events = ui::EventSystem::Current(GetEngine()))
        events->Focus().Suspend(true);
    Refresh();
}

void ControlsPanel::EndCapture()
{
    // Reset and OnDisable call this without a capture too; returning here leaves a suspension made
    // by other code alone.
    if (!_capturing)
        return;
    _capturing = false;
    if (ui::EventSystem* events = ui::EventSystem::Current(GetEngine()))
        events->Focus().Suspend(false);
}

void ControlsPanel::Update()
{
    if (_capturing)
    {
        const Input& in = GetEngine().GetInput();
        // The first Update after BeginCapture only arms; input is read from the next one on.
        // Otherwise the click that chose the cell could still count as pressed and end the capture
        // at once.
        if (!_armed)
            _armed = true;
        else if (_column < InputBindings::kKeySlots && in.KeyPressed() != keys::kNone)
        {
            PlayerSettings::Current().bindings.BindKey(_action, _column, in.KeyPressed());
            // Ended before Save, whose refresh would otherwise still draw the prompt in this cell.
            EndCapture();
            Save();
            Refresh();
        }
        else if (_column == InputBindings::kKeySlots && in.PadPressed() != pad::kNone)
        {
            PlayerSettings::Current().bindings.BindPad(_action, in.PadPressed());
            EndCapture();
            Save();
            Refresh();
        }
        else if (in.GetMouseButtonDown(0) ||
                 (!in.Touches().empty() && in.Touches()[0].phase == TouchPhase::Began) ||
                 (_column < InputBindings::kKeySlots ? in.PadPressed() != pad::kNone
                                                     : in.KeyPressed() != keys::kNone))
        {
            // A tap, or the other device (a key while a pad button is wanted), gives up: a
            // player with only a keyboard is never stuck waiting for a pad.
            EndCapture();
            // Nothing was bound or saved, so this puts the old name back in place of the prompt.
            Refresh();
        }
    }
}

void ControlsPanel::OnDisable()
{
    // Update cannot finish a capture while the panel is off, and the menus would stay without
    // their focus.
    EndCapture();
}

void ControlsPanel::Save()
{
    PlayerSettings::Current().Save(GetEngine().GetPaths().dataDir);
    Refresh();
}

void ControlsPanel::OnEnable()
{
    // OnDisable ends a capture without redrawing, so a prompt may still stand in a cell from the
    // last showing.
    Refresh();
}

void ControlsPanel::Refresh()
{
    const PlayerSettings& s = PlayerSettings::Current();
    for (int a = 0; a < kInputActionCount; ++a)
        for (int c = 0; c < kColumns; ++c)
        {
            const auto action = static_cast<InputAction>(a);
            // At most one cell matches, since a capture holds a single action and column.
            const bool waiting = _capturing && _action == action && _column == c;
            std::string text;
            // Columns below kKeySlots are keys and the one equal to it is the pad: with two key
            // slots, 0 and 1 are keys and 2 is the pad.
            if (waiting)
                text = c < InputBindings::kKeySlots ? "PRESS A KEY" : "PRESS BUTTON";
            else
                text = c < InputBindings::kKeySlots ? KeyName(s.bindings.Key(action, c))
                                                    : PadButtonName(s.bindings.Pad(action));
            Caption(Cells[static_cast<std::size_t>(a)][static_cast<std::size_t>(c)], text);
        }
    Caption(ReduceShakeButton, OnOff("REDUCE SHAKE", s.reduceShake));
    Caption(ReduceFlashesButton, OnOff("REDUCE FLASHES", s.reduceFlashes));
    Caption(TextScaleButton, "TEXT SIZE: " + std::to_string(s.textScalePercent) + " %");
    Caption(FrameRateButton, s.presentEveryRefresh ? "FRAMES: DISPLAY" : "FRAMES: 30");
    if (ui::Text* status = StatusText.Get())
    {
        std::string text = "A key or button bound elsewhere swaps places.";
        if (_capturing)
            text = _column < InputBindings::kKeySlots
                       ? "Press the key for " + std::string(InputBindings::CaptionOf(_action)) +
                             " (a click or a pad button keeps the old one)."
                       : "Press the pad button for " + std::string(InputBindings::CaptionOf(_action)) +
                             " (any key keeps the old one).";
        if (status->GetText() != text)
            status->SetText(text);
    }
}
} // namespace gm
