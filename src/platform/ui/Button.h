#pragma once

#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace gm::ui
{
// A tap target: OnClick is raised when a pointer pressed on it is released over it, while
// the button is interactable, or when "confirm" is pressed with the focus on it.
class Button : public Selectable,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler
{
public:
    UiEvent<> OnClick;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnSubmit() override;
};
} // namespace gm::ui
