#include "platform/ui/Selectable.h"

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace gm::ui
{
bool Selectable::IsInteractable() const
{
    return Interactable && IsActiveAndEnabled() && CanvasGroup::Resolve(GetGameObject()).interactable;
}

void Selectable::LateUpdate()
{
    Graphic* target = TargetGraphic ? TargetGraphic.Get() : GetComponent<Graphic>();
    if (!target)
        return;
    if (!IsInteractable())
        target->SetStateTint(DisabledColor);
    else
        target->SetStateTint(_pressed ? PressedColor : NormalColor);
}

void Selectable::OnDisable()
{
    _pressed = false;
}
} // namespace gm::ui
