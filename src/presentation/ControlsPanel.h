#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/input/InputBindings.h"

#include <array>

namespace gm
{
namespace ui
{
class Button;
class Text;
} // namespace ui

// The controls screen: a cell per action for each key slot and the pad, showing the bound
// key's name. Working a cell waits for the next key (or pad button) and binds it there; a
// key that was bound elsewhere swaps places. The comfort switches and "reset to defaults"
// sit below. Every change is written to the settings file at once. Only changes redraw the
// captions, so an idle screen builds no strings.
class ControlsPanel : public Component
{
public:
    static constexpr int kColumns = InputBindings::kKeySlots + 1; // the keys, then the pad
    std::array<std::array<Handle<ui::Button>, kColumns>, kInputActionCount> Cells;
    Handle<ui::Button> ReduceShakeButton;
    Handle<ui::Button> ReduceFlashesButton;
    Handle<ui::Button> TextScaleButton;
    // Every refresh of the display, or the game's 30 steps a second alone.
    Handle<ui::Button> FrameRateButton;
    Handle<ui::Button> ResetButton;
    Handle<ui::Text> StatusText;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // Starts waiting for a key (column < kKeySlots) or a pad button for a cell.
    void BeginCapture(InputAction action, int column);
    bool IsCapturing() const { return _capturing; }

private:
    void Refresh();
    void Save();
    void EndCapture();

    bool _capturing = false;
    bool _armed = false; // the press that started the capture is not the one it takes
    InputAction _action = InputAction::Lift;
    int _column = 0;
};
} // namespace gm
