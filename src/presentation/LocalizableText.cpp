/*
 * Caches the text component, joins the manager's list and refreshes on waking, then leaves the
 * list on destruction because it holds raw pointers.
 */
#include "presentation/LocalizableText.h"

#include "platform/ui/Text.h"
#include "presentation/LocalizationManager.h"

namespace gm
{
void LocalizableText::Awake()
{
    _text = GetComponent<ui::Text>();
    LocalizationManager::Register(*this);
    Refresh();
}

void LocalizableText::OnDestroy()
{
    LocalizationManager::Unregister(*this);
}

void LocalizableText::Refresh()
{
    // Without a text component or a manager the label stays unchanged.
    ui::Text* text = _text.Get();
    LocalizationManager* manager = LocalizationManager::Instance();
    if (text && manager)
        manager->UpdateTranslation(*text, *this);
}
} // namespace gm
