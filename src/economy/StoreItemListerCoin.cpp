/*
 * Lists the coin packs and drives a real-money purchase from tap to result. Start creates the
 * entries and remembers their views, and Update refills those views once the purchase service is
 * initialised. Buy reports the attempt, hands the product id to IAPManager and leaves two
 * callbacks behind, one for success and one for failure. The callbacks can run after this list is
 * gone, so they reach it through a handle.
 */
#include "economy/StoreItemListerCoin.h"

#include "economy/IAPManager.h"
#include "economy/Popup.h"
#include "economy/StoreItemCoin.h"
#include "economy/StoreItemManager.h"
#include "persistence/SaveManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Button.h"
#include "services/AnalyticsManager.h"

namespace gm
{
void StoreItemListerCoin::Start()
{
    IAPManager* iap = IAPManager::Instance();
    if (!iap || !ItemTemplate)
        return;
    Handle<StoreItemListerCoin> self(this);
    for (const IAPCoinProduct& product : iap->Products)
    {
        GameObject& entry = GetScene().Instantiate(*ItemTemplate, &GetGameObject());
        auto* view = entry.GetComponentInChildren<StoreItemCoin>(true);
        if (view)
        {
            view->Set(product.CoinAmount, product.ProductId, product.Visual);
            // Kept so that Update can refill the price without searching the scene again.
            _entries.emplace_back(view);
        }
        if (auto* button = entry.GetComponentInChildren<ui::Button>(true))
            button->OnClick.AddListener(
                [self, id = product.ProductId]
                {
                    // The product is looked up by id at the time of the tap; no reference into
                    // Products is held between frames.
                    IAPManager* manager = IAPManager::Instance();
                    const IAPCoinProduct* p = manager ? manager->FindProduct(id) : nullptr;
                    if (self && p)
                        self->Buy(*p);
                });
    }
}

void StoreItemListerCoin::Update()
{
    // The service answers its initialisation on a later frame; the "N/A" shown until then
    // gives way to the real prices once.
    if (_pricesShown || !GetEngine().Services().Purchases().IsInitialised())
        return;
    // Set before the loop, so later frames return at the test above and the refresh runs a single
    // time.
    _pricesShown = true;
    IAPManager* iap = IAPManager::Instance();
    for (const Handle<StoreItemCoin>& entry : _entries)
        if (StoreItemCoin* view = entry.Get(); view && iap)
            if (const IAPCoinProduct* p = iap->FindProduct(view->ProductId()))
                view->Set(p->CoinAmount, p->ProductId, p->Visual);
}

bool StoreItemListerCoin::CheckCoinGunUnlock()
{
    SaveManager* save = SaveManager::Instance();
    StoreItemManager* store = StoreItemManager::Instance();
    // The threshold itself counts: with 50000 a balance of 49999 returns false and 50000 unlocks.
    // An unlock that is already saved also returns false, so the unlock screen is not shown again
    // for later purchases.
    if (!save || !store || save->IsCoinGunUnlocked() || save->GetCoins() < store->CoinGunUnlocksAt)
        return false;
    save->SetCoinGunUnlocked();
    return true;
}

void StoreItemListerCoin::Buy(const IAPCoinProduct& product)
{
    IAPManager* iap = IAPManager::Instance();
    if (!iap)
        return;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnPurchaseCoins(product.CoinAmount, product.ProductId);
    Handle<StoreItemListerCoin> self(this);
    // Both callbacks copy the id because the product reference need not outlive this call. In the
    // success callback CheckCoinGunUnlock stands before the test of self, so the unlock is saved
    // even when the list is gone and only the screen is skipped.
    iap->BuyCoinsWithProductId(
        product.ProductId,
        [self, id = product.ProductId]
        {
            if (AnalyticsManager* analytics = AnalyticsManager::Instance())
                analytics->OnPurchaseCoinsResult(id, true);
            // The coins are credited already; the unlock is the store's to announce.
            if (CheckCoinGunUnlock() && self)
                if (GameObject* screen = self->CoinGunUnlockScreen.Get())
                    screen->SetActive(true);
        },
        [self, id = product.ProductId](PurchaseFailureReason reason)
        {
            if (AnalyticsManager* analytics = AnalyticsManager::Instance())
                analytics->OnPurchaseCoinsResult(id, false);
            // The result is reported above in either case; only the popup needs the list.
            if (!self)
                return;
            if (gm::FailurePopup* popup = self->FailurePopup.Get())
            {
                popup->SetText(PurchaseFailureReasonText(reason));
                popup->Show();
            }
        });
}
} // namespace gm
