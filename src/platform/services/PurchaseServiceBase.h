#pragma once

#include "platform/services/IPurchaseService.h"
#include "platform/services/PendingPurchases.h"

#include <functional>
#include <map>
#include <optional>

namespace gm
{
// What the desktop purchase services share: the products and their price texts, the
// pending purchases (in a file when one is given), and reports queued for the next Update.
class PurchaseServiceBase : public IPurchaseService
{
public:
    // `pendingFile` empty: pending purchases live in memory only. `available` false makes
    // Init fail with PurchasingUnavailable (a store that cannot be reached).
    PurchaseServiceBase(std::filesystem::path pendingFile,
                        std::map<std::string, std::string, std::less<>> prices, bool available = true);

    void Init(const std::vector<ProductDefinition>& products, IPurchaseListener* listener) override;
    void SetListener(IPurchaseListener* listener) override { _listener = listener; }
    bool IsInitialised() const override { return _initialised; }
    std::optional<std::string> LocalizedPrice(std::string_view productId) const override;
    bool CanBuy(std::string_view productId) const override;
    void ConfirmPendingPurchase(std::string_view transactionId) override;

    // The product's listed title (its id when it was given none).
    std::string Title(std::string_view productId) const;
    const std::vector<PendingPurchases::Entry>& Pending() const { return _pending.Entries(); }
    // A price text for products without one in the table.
    static constexpr const char* kDefaultPrice = "$0.99";

protected:
    bool Knows(std::string_view productId) const;
    // Records the purchase as pending (in the file) and queues its completion.
    void Complete(std::string_view productId);
    void Fail(std::string_view productId, PurchaseFailureReason reason);
    void DeliverQueued();
    virtual std::string NewTransactionId(std::string_view productId) = 0;

private:
    std::vector<ProductDefinition> _products;
    std::map<std::string, std::string, std::less<>> _prices;
    bool _available;
    bool _initialised = false;
    IPurchaseListener* _listener = nullptr;
    PendingPurchases _pending;
    std::vector<std::function<void(IPurchaseListener&)>> _queued;
};
} // namespace gm
