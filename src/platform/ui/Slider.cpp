/*
 * Holds one number in a range and turns pointer positions and side steps into new values for it.
 * Every change to _value is bounded by Clean and, outside OnEnable, goes through Set, which then
 * moves the visuals and raises the event. Pointer input reaches Set as a share of the slider's
 * width, by way of SetNormalizedValue.
 */
#include "platform/ui/Slider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace gm::ui
{
float Slider::Clean(float v) const
{
    // The bounds are sorted first because std::clamp needs lo <= hi, and MinValue may be the
    // larger. NaN and infinity become the lower bound.
    const float lo = std::min(MinValue, MaxValue), hi = std::max(MinValue, MaxValue);
    v = std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
    return WholeNumbers ? std::round(v) : v;
}

void Slider::Set(float value, bool notify)
{
    const float v = Clean(value);
    // Compared after cleaning, so a drag that stays on one whole number raises no event; the
    // visuals are still refreshed, since the range may have moved.
    if (v == _value)
    {
        UpdateVisuals();
        return;
    }
    _value = v;
    UpdateVisuals();
    if (notify)
        OnValueChanged.Invoke(_value);
}

void Slider::SetValue(float value)
{
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value)
{
    Set(value, false);
}

float Slider::NormalizedValue() const
{
    const float range = MaxValue - MinValue;
    // A reversed range works too: from 10 down to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return std::fabs(range) < 1e-9f ? 0.0f : std::clamp((_value - MinValue) / range, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n)
{
    SetValue(MinValue + std::clamp(n, 0.0f, 1.0f) * (MaxValue - MinValue));
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    // Brings the value in line with the range without raising the event.
    _value = Clean(_value);
    UpdateVisuals();
}

bool Slider::OnSideStep(int direction)
{
    if (!IsInteractable())
        return false;
    const float step = WholeNumbers ? 1.0f : (MaxValue - MinValue) * 0.1f;
    SetValue(_value + static_cast<float>(direction) * step);
    return true;
}

void Slider::UpdateVisuals()
{
    const float n = NormalizedValue();
    if (RectTransform* fill = FillRect.Get())
    {
        fill->AnchorMin = {0.0f, 0.0f};
        fill->AnchorMax = {n, 1.0f};
    }
    if (RectTransform* handle = HandleRect.Get())
    {
        handle->AnchorMin = {n, 0.0f};
        handle->AnchorMax = {n, 1.0f};
    }
}

void Slider::SetFromPointer(const PointerEventData& data)
{
    if (!IsInteractable())
        return;
    const auto* rt = GetComponent<RectTransform>();
    if (!rt)
        return;
    const Input& in = GetEngine().GetInput();
    const Vec2 screen(static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight()));
    const Vec2 p = Canvas::ScreenToCanvas(data.position, screen);
    const Rect r = rt->CanvasRect();
    if (r.width <= 0.0f)
        return;
    SetNormalizedValue((p.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEventData& data)
{
    SetPressed(IsInteractable());
    SetFromPointer(data);
}

void Slider::OnPointerUp(const PointerEventData&)
{
    SetPressed(false);
}

void Slider::OnDrag(const PointerEventData& data)
{
    SetFromPointer(data);
}
} // namespace gm::ui
