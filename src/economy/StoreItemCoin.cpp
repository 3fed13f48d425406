/*
 * Fills one coin-pack entry with its amount, price text and picture. Each widget is resolved and
 * tested on its own, so an entry lacking a label still shows the rest.
 */
#include "economy/StoreItemCoin.h"

#include "economy/IAPManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace gm
{
void StoreItemCoin::Set(int32_t amount, std::string_view itemId, StoreItemCoinVisualAmount visual)
{
    // An owned copy, since itemId is only a view; the coin list reads it back when refreshing
    // prices.
    _productId = std::string(itemId);
    if (ui::Text* text = Amount.Get())
        text->SetText(std::to_string(amount));
    if (ui::Text* text = Price.Get())
    {
        IAPManager* iap = IAPManager::Instance();
        text->SetText(iap ? iap->GetPrice(itemId) : std::string(IAPManager::kNoPrice));
    }
    auto show = [](const Handle<GameObject>& o, bool shown)
    {
        if (GameObject* object = o.Get())
            object->SetActive(shown);
    };
    show(VisualSmall, visual == StoreItemCoinVisualAmount::Small);
    show(VisualMedium, visual == StoreItemCoinVisualAmount::Medium);
    show(VisualLarge, visual == StoreItemCoinVisualAmount::Large);
}
} // namespace gm
