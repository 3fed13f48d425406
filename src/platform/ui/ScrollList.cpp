/*
 * Keeps a scroll offset in canvas units and lays the items out again from it. Drags, the wheel,
 * coasting and the setters change the offset; Rebuild then stacks the children, measures the
 * content, clamps the offset and moves the content. LateUpdate rebuilds each frame, so items
 * added, hidden or resized are picked up without a call.
 */
#include "platform/ui/ScrollList.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace gm::ui
{
void ScrollList::Awake()
{
    if (!GetComponent<RectMask>())
        GetGameObject().AddComponent<RectMask>();
}

float ScrollList::CanvasScale() const
{
    const Input& in = GetEngine().GetInput();
    // The floor keeps OnDrag's division finite when the scale is zero.
    return std::max(
        Canvas::ScaleFor({static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight())}),
        1e-6f);
}

float ScrollList::MaxOffset() const
{
    const auto* rt = GetComponent<RectTransform>();
    const float view = rt ? rt->Height() : 0.0f;
    return std::max(0.0f, _contentHeight - view);
}

void ScrollList::SetScrollOffset(float offset)
{
    // Clamping NaN would return NaN and spoil every later position, so a value that is not finite
    // goes to the top.
    _offset = std::clamp(std::isfinite(offset) ? offset : 0.0f, 0.0f, MaxOffset());
    Rebuild();
}

float ScrollList::VerticalNormalizedPosition() const
{
    const float max = MaxOffset();
    return max <= 0.0f ? 1.0f : 1.0f - _offset / max;
}

void ScrollList::SetVerticalNormalizedPosition(float position)
{
    // Measures the items first, so MaxOffset is current: content 1000 in a view of 400 allows 600,
    // and position 0.25 gives offset 450.
    Rebuild();
    SetScrollOffset((1.0f - std::clamp(position, 0.0f, 1.0f)) * MaxOffset());
}

void ScrollList::Rebuild()
{
    RectTransform* content = Content.Get();
    if (!content)
        return;
    float y = PaddingTop;
    bool first = true;
    for (Transform* child : content->GetTransform().Children())
    {
        GameObject& item = child->GetGameObject();
        auto* rt = item.GetComponent<RectTransform>();
        if (!rt || !item.ActiveSelf() || item.IsDestroyPending())
            continue;
        if (!first)
            y += Spacing;
        first = false;
        rt->AnchorMin = {0.0f, 1.0f};
        rt->AnchorMax = {1.0f, 1.0f};
        rt->Pivot = {0.5f, 1.0f};
        // Only the item's height is read; its anchors, pivot and position are overwritten. With
        // top padding 10, spacing 12 and a first item 50 high, the second sits at -72.
        rt->AnchoredPosition = {0.0f, -y};
        y += rt->SizeDelta.y;
    }
    _contentHeight = y + PaddingBottom;
    content->AnchorMin = {0.0f, 1.0f};
    content->AnchorMax = {1.0f, 1.0f};
    content->Pivot = {0.5f, 1.0f};
    content->SizeDelta = {0.0f, _contentHeight};
    // Must follow the new content size, so a list that shrank pulls its offset back.
    _offset = std::clamp(_offset, 0.0f, MaxOffset());
    content->AnchoredPosition = {0.0f, _offset};
}

void ScrollList::LateUpdate()
{
    if (!_dragging && Inertia && _velocity != 0.0f)
    {
        const float dt = GetTime().UnscaledDeltaTime();
        _offset += _velocity * dt;
        // Raising the rate to the frame time makes the slowdown independent of frame rate: at
        // 0.25, half a second keeps half the speed.
        _velocity *= std::pow(std::clamp(DecelerationRate, 0.0f, 1.0f), dt);
        // Stops below one unit a second or at either end; Rebuild clamps any overshoot.
        if (std::fabs(_velocity) < 1.0f || _offset <= 0.0f || _offset >= MaxOffset())
            _velocity = 0.0f;
    }
    Rebuild();
}

void ScrollList::OnPointerDown(const PointerEventData&)
{
    _dragging = true;
    _velocity = 0.0f;
}

void ScrollList::OnScroll(Vec2, int notches)
{
    // A notch away from the player goes up the list, toward its top.
    _velocity = 0.0f;
    SetScrollOffset(_offset - static_cast<float>(notches) * WheelStep);
}

void ScrollList::OnEndDrag(const PointerEventData&)
{
    _dragging = false;
}

void ScrollList::OnDrag(const PointerEventData& data)
{
    _dragging = true;
    const float delta = data.delta.y / CanvasScale();
    _offset = std::clamp(_offset + delta, 0.0f, MaxOffset());
    const float dt = GetTime().UnscaledDeltaTime();
    // A frame of zero length keeps the previous speed instead of dividing by zero.
    if (dt > 0.0f)
        _velocity = delta / dt;
    Rebuild();
}
} // namespace gm::ui
