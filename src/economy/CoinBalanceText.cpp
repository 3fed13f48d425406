/*
 * Polls the balance each frame and rewrites the text only when it changed; the shown value starts
 * at -1, so a zero balance is drawn too.
 */
#include "economy/CoinBalanceText.h"

#include "persistence/SaveManager.h"
#include "platform/ui/Text.h"

#include <string>

namespace gm
{
void CoinBalanceText::Awake()
{
    _text = GetComponent<ui::Text>();
}

void CoinBalanceText::Update()
{
    ui::Text* text = _text.Get();
    SaveManager* save = SaveManager::Instance();
    if (!text || !save || save->GetCoins() == _shown)
        return;
    _shown = save->GetCoins();
    text->SetText(std::to_string(_shown));
}
} // namespace gm
