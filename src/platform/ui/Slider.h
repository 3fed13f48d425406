#pragma once

#include "platform/core/Handle.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace gm::ui
{
class RectTransform;

// A value between MinValue and MaxValue picked by pressing or dragging along the slider's
// rectangle (left is the minimum). OnValueChanged is raised whenever the value changes,
// by the player or by SetValue; SetValueWithoutNotify changes it quietly. The fill and
// handle rectangles, when given, are re-anchored to show the value.
class Slider : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler
{
public:
    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    bool WholeNumbers = false;
    Handle<RectTransform> FillRect;
    Handle<RectTransform> HandleRect;
    UiEvent<float> OnValueChanged;

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as 0..1 of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnEnable() override;
    // Left and right step a tenth of the range (one for whole numbers).
    bool OnSideStep(int direction) override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

private:
    float Clean(float value) const;
    void Set(float value, bool notify);
    void SetFromPointer(const PointerEventData& data);
    void UpdateVisuals();

    float _value = 0.0f;
};
} // namespace gm::ui
