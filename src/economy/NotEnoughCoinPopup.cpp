/*
 * Fills a fixed row of places with coin packs that cover a shortfall and starts the purchase of
 * the one tapped. UpdatePacks stores the choice of PacksFor in _offered and passes it to the
 * views; BuyPlace reads the same list by place index, so what is bought matches what was last
 * offered. Payment and crediting are left to IAPManager.
 */
#include "economy/NotEnoughCoinPopup.h"

#include "economy/IAPManager.h"
#include "economy/StoreItemCoin.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

#include <algorithm>

namespace gm
{
// With packs of 500, 1000 and 5000, a need of 800 and three places, the result is 1000, 5000,
// 5000. A need of 9000, which no pack covers, gives 5000 three times.
std::vector<IAPCoinProduct> NotEnoughCoinPopup::PacksFor(const std::vector<IAPCoinProduct>& products,
                                                         int32_t coinsNeeded, std::size_t places)
{
    std::vector<IAPCoinProduct> sorted = products;
    // Sorts a copy, as the caller's order is the coin store's; packs of equal size keep that
    // order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const IAPCoinProduct& a, const IAPCoinProduct& b)
                     { return a.CoinAmount < b.CoinAmount; });
    std::vector<IAPCoinProduct> out;
    // Without this, back() below would be called on an empty vector.
    if (sorted.empty())
        return out;
    for (const IAPCoinProduct& p : sorted)
        if (out.size() < places && p.CoinAmount >= coinsNeeded)
            out.push_back(p);
    while (out.size() < places)
        out.push_back(sorted.back());
    return out;
}

void NotEnoughCoinPopup::Awake()
{
    // One listener per place, bound once: it buys what the place shows when tapped.
    Handle<NotEnoughCoinPopup> self(this);
    for (std::size_t i = 0; i < CoinPacks.size(); ++i)
        if (GameObject* place = CoinPacks[i].Get())
            if (auto* button = place->GetComponentInChildren<ui::Button>(true))
                button->OnClick.AddListener(
                    [self, i]
                    {
                        if (self)
                            self->BuyPlace(i);
                    });
}

void NotEnoughCoinPopup::UpdatePacks(int32_t coinsNeeded)
{
    IAPManager* iap = IAPManager::Instance();
    _offered = PacksFor(iap ? iap->Products : std::vector<IAPCoinProduct>{}, coinsNeeded, CoinPacks.size());
    for (std::size_t i = 0; i < CoinPacks.size(); ++i)
    {
        GameObject* place = CoinPacks[i].Get();
        auto* view = place ? place->GetComponentInChildren<StoreItemCoin>(true) : nullptr;
        // An empty offer leaves the views as they were, and BuyPlace then refuses the tap.
        if (view && i < _offered.size())
            view->Set(_offered[i].CoinAmount, _offered[i].ProductId, _offered[i].Visual);
    }
}

void NotEnoughCoinPopup::BuyPlace(std::size_t place)
{
    IAPManager* iap = IAPManager::Instance();
    // Covers a tap before the first UpdatePacks as well as an empty offer.
    if (!iap || place >= _offered.size())
        return;
    Handle<NotEnoughCoinPopup> self(this);
    // The coins are credited by IAPManager; the popup only closes or tells the failure.
    iap->BuyCoinsWithProductId(
        _offered[place].ProductId,
        [self]
        {
            if (self)
                self->Hide();
        },
        [self](PurchaseFailureReason reason)
        {
            if (!self)
                return;
            if (gm::FailurePopup* popup = self->FailurePopup.Get())
            {
                popup->SetText(PurchaseFailureReasonText(reason));
                popup->Show();
            }
            self->Hide();
        });
}
} // namespace gm
