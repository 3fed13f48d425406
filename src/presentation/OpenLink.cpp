/*
 * Connects the button on the same object to Open, which hands LinkUrl to the supplied opener or
 * the system one and returns its result.
 */
#include "presentation/OpenLink.h"

#include "platform/UrlOpener.h"
#include "platform/ui/Button.h"

namespace gm
{
void OpenLink::Start()
{
    if (auto* button = GetComponent<ui::Button>())
    {
        Handle<OpenLink> self(this);
        button->OnClick.AddListener(
            [self]
            {
                if (self)
                    self->Open();
            });
    }
}

bool OpenLink::Open()
{
    IUrlOpener& opener = Opener ? *Opener : SystemUrlOpener::Instance();
    return opener.Open(LinkUrl);
}
} // namespace gm
