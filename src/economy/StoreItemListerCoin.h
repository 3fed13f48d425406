#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace gm
{
class FailurePopup;
class StoreItemCoin;
struct IAPCoinProduct;
struct Template;

// The coin store: every pack of IAPManager.Products as an entry made from ItemTemplate (a
// StoreItemCoin with a button). A completed purchase (credited by IAPManager) that lifts the
// balance to the coin-gun threshold unlocks it and shows CoinGunUnlockScreen; a failed one
// shows the reason. Prices are refreshed while the list is shown, as the service comes up.
class StoreItemListerCoin : public Component
{
public:
    Handle<gm::FailurePopup> FailurePopup;
    Handle<GameObject> CoinGunUnlockScreen;
    const Template* ItemTemplate = nullptr;

    void Start() override;
    void Update() override;
    void Buy(const IAPCoinProduct& product);
    // The coin gun unlocks once the balance reaches the threshold; true when it did now.
    static bool CheckCoinGunUnlock();

private:
    std::vector<Handle<StoreItemCoin>> _entries;
    bool _pricesShown = false;
};
} // namespace gm
