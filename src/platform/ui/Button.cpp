/*
 * Tracks the pressed state between pointer down and up, and raises OnClick only if the button is
 * interactable at that moment.
 */
#include "platform/ui/Button.h"

namespace gm::ui
{
void Button::OnPointerDown(const PointerEventData&)
{
    SetPressed(IsInteractable());
}

void Button::OnPointerUp(const PointerEventData&)
{
    SetPressed(false);
}

void Button::OnPointerClick(const PointerEventData&)
{
    if (IsInteractable())
        OnClick.Invoke();
}
void Button::OnSubmit()
{
    if (IsInteractable())
        OnClick.Invoke();
}
} // namespace gm::ui
