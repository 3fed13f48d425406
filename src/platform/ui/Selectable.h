#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/render/Color.h"

namespace gm::ui
{
class Graphic;

// Base of the widgets a player works (buttons, sliders): the interactable flag, which the
// canvas groups above can also take away, and a colour tint on the target graphic showing
// normal, pressed and disabled states.
class Selectable : public Component
{
public:
    bool Interactable = true;
    // The graphic that shows the state; the first graphic on this object when unset.
    Handle<Graphic> TargetGraphic;
    gm::Color NormalColor = gm::Color::White();
    gm::Color PressedColor = gm::Color(0.78f, 0.78f, 0.78f, 1.0f);
    gm::Color DisabledColor = gm::Color(0.78f, 0.78f, 0.78f, 0.5f);

    // Its own flag and every canvas group above it allow it.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    void LateUpdate() override;
    void OnDisable() override;

protected:
    void SetPressed(bool pressed) { _pressed = pressed; }

private:
    bool _pressed = false;
};
} // namespace gm::ui
