/*
 * Root looks PopupRoot up on every call and falls back to the popup's own object, so Show, Hide
 * and IsShown work on the same one.
 */
#include "economy/Popup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace gm
{
GameObject& Popup::Root() const
{
    GameObject* root = PopupRoot.Get();
    return root ? *root : GetGameObject();
}

void Popup::Show()
{
    Root().SetActive(true);
}

void Popup::Hide()
{
    Root().SetActive(false);
}

bool Popup::IsShown() const
{
    return Root().ActiveInHierarchy();
}

void FailurePopup::SetText(std::string_view reason)
{
    if (ui::Text* text = Reason.Get())
        text->SetText(reason);
}
} // namespace gm
