/*
 * Fills one result row: Awake hides the icons and indexes them by damage type, and UpdateText sets
 * the text and switches on the matching icon, without hiding one shown earlier.
 */
#include "runend/ResultBox.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace gm
{
void ResultBox::Awake()
{
    _iconDictionary.clear();
    for (const IconPair& pair : DamageSourceIconPair)
    {
        if (GameObject* icon = pair.Object.Get())
            icon->SetActive(false);
        _iconDictionary[pair.DamageType] = pair.Object;
    }
}

void ResultBox::UpdateText(std::string_view txt, DamageSource::Type type)
{
    if (ui::Text* text = Text.Get())
        text->SetText(txt);
    auto it = _iconDictionary.find(type);
    if (it != _iconDictionary.end())
        if (GameObject* icon = it->second.Get())
            icon->SetActive(true);
}
} // namespace gm
