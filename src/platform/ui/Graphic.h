#pragma once

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Rect.h"

namespace gm::ui
{
struct UiDrawContext;

// Base of what a canvas draws: images, texts, the video surface. Drawn in hierarchy order
// (later siblings on top); with RaycastTarget set it also catches pointers over its rectangle.
class Graphic : public Component
{
public:
    gm::Color Color = gm::Color::White();
    bool RaycastTarget = true;

    // `rect` is the object's rectangle in target pixels; `alpha` the canvas groups' fade.
    virtual void Draw(const UiDrawContext& context, const Rect& rect, float alpha) = 0;

    // Set by a button or slider to show its state (pressed, disabled) without touching Color.
    void SetStateTint(const gm::Color& tint) { _stateTint = tint; }
    // Set by a selectable with the keyboard's focus: a ring is drawn round the graphic.
    void SetFocusRing(bool on) { _focusRing = on; }
    bool HasFocusRing() const { return _focusRing; }
    // Draws the ring round `rect` (target pixels) when it is on.
    void DrawFocusRing(const UiDrawContext& context, const Rect& rect, float alpha) const;
    // The colour to draw with: Color × state tint, faded by `alpha`.
    gm::Color DrawColor(float alpha) const;

private:
    gm::Color _stateTint = gm::Color::White();
    bool _focusRing = false;
};
} // namespace gm::ui
