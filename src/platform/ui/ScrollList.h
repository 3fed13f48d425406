#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerEvents.h"

namespace gm::ui
{
class RectTransform;

// A vertical list in a clipped viewport (this object's rectangle): the active children of
// Content are stacked from the top, each at its own height (SizeDelta.y) and the full
// width, with Spacing between them and padding at both ends. Dragging scrolls it, with a
// little coasting after release, and so does the mouse wheel over it, WheelStep a notch; the
// offset is held between the top and the last item.
class ScrollList : public Component,
                   public IPointerDownHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler
{
public:
    Handle<RectTransform> Content;
    float Spacing = 12.0f;
    float PaddingTop = 0.0f;
    float PaddingBottom = 0.0f;
    bool Inertia = true;
    // The share of its speed a coasting list keeps after one second.
    float DecelerationRate = 0.135f;
    // Canvas units a notch of the mouse wheel scrolls.
    float WheelStep = 120.0f;

    // Canvas units scrolled down from the top.
    float ScrollOffset() const { return _offset; }
    void SetScrollOffset(float offset);
    // 1 at the top, 0 at the bottom (1 when everything fits).
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    float ContentHeight() const { return _contentHeight; }
    float MaxOffset() const;

    // Stacks the items now (it also happens every frame).
    void Rebuild();

    void Awake() override;
    void LateUpdate() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(Vec2 position, int notches) override;

private:
    float CanvasScale() const;

    float _offset = 0.0f;
    float _contentHeight = 0.0f;
    float _velocity = 0.0f;
    bool _dragging = false;
};
} // namespace gm::ui
