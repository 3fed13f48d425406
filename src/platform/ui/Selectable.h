#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Color.h"

#include <vector>

namespace gm::ui
{
class Graphic;

// Base of the widgets a player works (buttons, sliders): the interactable flag, which the
// canvas groups above can also take away, and a colour tint on the target graphic showing
// normal, pressed and disabled states. The one with the keyboard's or pad's focus (see
// FocusNavigation) has a ring drawn round its graphic.
class Selectable : public Component
{
public:
    bool Interactable = true;
    // The graphic that shows the state; the first graphic on this object when unset.
    Handle<Graphic> TargetGraphic;
    gm::Color NormalColor = gm::Color::White();
    gm::Color PressedColor = gm::Color(0.78f, 0.78f, 0.78f, 1.0f);
    gm::Color DisabledColor = gm::Color(0.78f, 0.78f, 0.78f, 0.5f);
    // The way back out of its window: "back" (Escape, B) works it.
    bool IsCancel = false;
    // Off for a control that shares the screen with play (the HUD's pause button), so the
    // keys that steer the hero never work it by way of the focus.
    bool Navigable = true;

    // Its own flag and every canvas group above it allow it.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    bool IsFocused() const { return _focused; }
    void SetFocused(bool focused) { _focused = focused; }

    // "Confirm" with the focus on it: a button clicks.
    virtual void OnSubmit() {}
    // Left or right with the focus on it; true when it used the move (a slider steps).
    virtual bool OnSideStep(int /*direction*/) { return false; }

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Every switched-on selectable, in no particular order.
    static const std::vector<Selectable*>& All();

protected:
    void SetPressed(bool pressed) { _pressed = pressed; }

private:
    bool _pressed = false;
    bool _focused = false;
};
} // namespace gm::ui
