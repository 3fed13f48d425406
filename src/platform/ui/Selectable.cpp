/*
 * Keeps the list of enabled selectables and shows each one's state on its graphic. OnEnable and
 * OnDisable add and remove the raw pointer, while LateUpdate turns the pressed, focused and
 * interactable state into tint and ring.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace gm::ui
{
bool Selectable::IsInteractable() const
{
    return Interactable && IsActiveAndEnabled() && CanvasGroup::Resolve(GetGameObject()).interactable;
}

namespace
{
std::vector<Selectable*>& Live()
{
    static std::vector<Selectable*> live;
    return live;
}
} // namespace

const std::vector<Selectable*>& Selectable::All()
{
    return Live();
}

void Selectable::OnEnable()
{
    Live().push_back(this);
}

void Selectable::LateUpdate()
{
    Graphic* target = TargetGraphic ? TargetGraphic.Get() : GetComponent<Graphic>();
    if (!target)
        return;
    // Resolving walks the canvas groups above: once a frame is enough.
    const bool interactable = IsInteractable();
    // Focus itself is kept while not interactable, so the ring can return.
    target->SetFocusRing(_focused && interactable);
    if (!interactable)
        target->SetStateTint(DisabledColor);
    else
        target->SetStateTint(_pressed ? PressedColor : NormalColor);
}

void Selectable::OnDisable()
{
    // The list owns nothing, so a pointer left here could outlive its object.
    std::erase(Live(), this);
    // Cleared so that enabling again starts neither pressed nor focused.
    _pressed = false;
    _focused = false;
    Graphic* target = TargetGraphic ? TargetGraphic.Get() : GetComponent<Graphic>();
    if (target)
        target->SetFocusRing(false);
}
} // namespace gm::ui
