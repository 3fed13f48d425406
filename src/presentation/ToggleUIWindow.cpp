/*
 * Ties the button on this object to Toggle, which shows or hides the window and, on a hiding click
 * that asks for it, writes the save afterwards.
 */
#include "presentation/ToggleUIWindow.h"

#include "persistence/SaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace gm
{
void ToggleUIWindow::Start()
{
    if (auto* button = GetComponent<ui::Button>())
    {
        // The handle turns empty with this component, so a later click does nothing.
        Handle<ToggleUIWindow> self(this);
        button->OnClick.AddListener(
            [self]
            {
                if (self)
                    self->Toggle();
            });
    }
}

void ToggleUIWindow::Toggle()
{
    if (GameObject* window = Window.Get())
        window->SetActive(!Hide);
    if (Hide && SaveOnHide)
        if (SaveManager* save = SaveManager::Instance())
            save->Save();
}
} // namespace gm
