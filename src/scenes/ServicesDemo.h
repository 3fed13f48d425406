#pragma once

#include "economy/IAPCoinProduct.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/services/IAdService.h"
#include "platform/services/IPurchaseService.h"

#include <string>

namespace gm
{
namespace ui
{
class Text;
}

// The services scene's own buttons and its read-out of what the services did last. It sells the
// game's own smallest coin pack, so the store's sandbox answers as it does for the game.
class ServicesDemo : public Component, public IPurchaseListener, public IAdListener
{
public:
    // The pack the scene sells.
    static IAPCoinProduct CoinPack();

    // Either label may be unset: the code checks each one before writing to it.
    Handle<ui::Text> Info;
    Handle<ui::Text> LastResult;

    void ShowRewarded();
    void ShowInterstitial();
    void BuyCoins();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnInitialized() override;
    void OnInitializeFailed(std::string_view reason) override;
    void OnPurchaseComplete(std::string_view productId, std::string_view transactionId) override;
    void OnPurchaseFailed(std::string_view productId, PurchaseFailureReason reason) override;

    void OnAdReady(std::string_view) override {}
    void OnAdStarted(std::string_view) override {}
    void OnAdFinished(std::string_view placementId, ShowResult result) override;
    void OnAdError(std::string_view) override {}

private:
    void Say(std::string text);
    void Refresh();

    int _framesToRefresh = 0;
    bool _listening = false;
    // The text last put on Info, compared at each refresh to skip equal text.
    std::string _info;
};
} // namespace gm
