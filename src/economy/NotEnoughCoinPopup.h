#pragma once

#include "economy/IAPCoinProduct.h"
#include "economy/Popup.h"

#include <vector>

namespace gm
{
// Opened by the store when an item costs more than the balance: its fixed places (each a
// StoreItemCoin with a button) offer the smallest packs that cover the shortfall, the largest
// pack filling the places left over. Each place buys the pack it shows now, however often the
// popup was filled before.
class NotEnoughCoinPopup : public Popup
{
public:
    std::vector<Handle<GameObject>> CoinPacks;
    Handle<gm::FailurePopup> FailurePopup;

    void UpdatePacks(int32_t coinsNeeded);
    // The packs for `places` places: those of at least `coinsNeeded` coins, smallest first,
    // then the largest pack repeated. Empty when there are no products.
    static std::vector<IAPCoinProduct> PacksFor(const std::vector<IAPCoinProduct>& products,
                                                int32_t coinsNeeded, std::size_t places);
    const std::vector<IAPCoinProduct>& Offered() const { return _offered; }

    void Awake() override;

private:
    void BuyPlace(std::size_t place);

    std::vector<IAPCoinProduct> _offered;
};
} // namespace gm
