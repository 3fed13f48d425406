#pragma once

#include "economy/IAPCoinProduct.h"
#include "platform/core/Singleton.h"
#include "platform/services/IPurchaseService.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gm
{
// The wrapper of the purchase service for coin packs. Persistent.
//
// The coins of a completed purchase are credited here, for the product the service names,
// and saved before the purchase is confirmed to the service: a purchase that arrives after a
// restart, after the player left the screen, or while another pack is pending, is credited
// once and with its own amount. The actions a screen gives only show the outcome; they are
// kept per product, run at most once, and should hold handles, not pointers, to what they show.
class IAPManager : public PersistentSingleton<IAPManager>, public IPurchaseListener
{
public:
    static constexpr std::string_view kNoPrice = "N/A";

    using SuccessAction = std::function<void()>;
    // `why` is what the player reads: the service's reason, or the game's own line when the
    // game refused the purchase or could not keep its coins (then `reason` is Unknown).
    using FailureAction = std::function<void(PurchaseFailureReason reason, std::string_view why)>;

    // The game's own reasons for a purchase that gives no coins.
    static constexpr std::string_view kNotSaved =
        "Your progress could not be saved, so the coins were not "
        "added. The purchase will be offered again at the next start.";
    static constexpr std::string_view kBalanceFull = "Your balance cannot hold this many more coins.";

    // On sale, in the order the coin store shows them.
    std::vector<IAPCoinProduct> Products;

    // The product's price text as the service gives it; "N/A" until the service is
    // initialised or for a product it does not know.
    std::string GetPrice(std::string_view id) const;
    const IAPCoinProduct* FindProduct(std::string_view id) const;
    // Starts a purchase. `failureAction` runs at once with PurchasingUnavailable or
    // ProductUnavailable when the service cannot sell the product now, and with kBalanceFull
    // (before any payment) when the pack's coins would pass the balance's maximum; otherwise
    // one of the two runs when the service answers, the failure with kNotSaved when the save
    // could not be written. Either may be empty.
    void BuyCoinsWithProductId(std::string_view id, SuccessAction successAction, FailureAction failureAction);
    // Purchases started and not yet answered.
    std::size_t PendingRequests() const { return _requests.size(); }

    void OnInitialized() override;
    void OnInitializeFailed(std::string_view reason) override;
    void OnPurchaseComplete(std::string_view productId, std::string_view transactionId) override;
    void OnPurchaseFailed(std::string_view productId, PurchaseFailureReason reason) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Request
    {
        std::string productId;
        SuccessAction success;
        FailureAction failure;
    };
    IPurchaseService& Service() const;
    // Takes the oldest request for that product, if any.
    bool TakeRequest(std::string_view productId, Request& out);

    std::deque<Request> _requests;
    bool _started = false;
};
} // namespace gm
