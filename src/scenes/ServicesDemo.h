#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/services/IPurchaseService.h"

#include <string>

namespace gm
{
namespace ui
{
class Text;
}

// The services scene's own buttons and its read-out of what the services did.
class ServicesDemo : public Component, public IPurchaseListener
{
public:
    static constexpr const char* kCoinProduct = "coins_1000";
    static constexpr int32_t kCoinProductAmount = 1000;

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

private:
    void Say(std::string text);
    void Refresh();

    int _framesToRefresh = 0;
    std::string _info;
};
} // namespace gm
