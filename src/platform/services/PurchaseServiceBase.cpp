/*
 * Carries a purchase from payment to confirmation and reports every step through a queue. Init
 * stores the products and offers unconfirmed purchases again; Complete records a new one and
 * queues its report; ConfirmPendingPurchase removes the record once the game has granted the
 * reward. Complete and Fail only queue, and the listener is called from DeliverQueued alone.
 * Prices and sales depend on a successful Init.
 */
#include "platform/services/PurchaseServiceBase.h"

#include "platform/Log.h"

#include <algorithm>

namespace gm
{
std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason)
{
    switch (reason)
    {
    case PurchaseFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
        return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
        return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
        return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
        return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
        return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
        return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
        return "Unknown";
    }
    // Reached only by a value outside the enum, for example one cast from an integer.
    return "Unknown";
}

std::string_view PurchaseFailureReasonText(PurchaseFailureReason reason)
{
    switch (reason)
    {
    case PurchaseFailureReason::PurchasingUnavailable:
        return "The store cannot be reached right now.";
    case PurchaseFailureReason::ExistingPurchasePending:
        return "An earlier purchase is still on its way.";
    case PurchaseFailureReason::ProductUnavailable:
        return "This pack is not on sale right now.";
    case PurchaseFailureReason::SignatureInvalid:
        return "The store could not confirm the payment.";
    case PurchaseFailureReason::UserCancelled:
        return "You cancelled the purchase.";
    case PurchaseFailureReason::PaymentDeclined:
        return "The payment was declined.";
    case PurchaseFailureReason::DuplicateTransaction:
        return "This purchase was already made.";
    // Leaves the switch to share the general sentence below with values outside the enum.
    case PurchaseFailureReason::Unknown:
        break;
    }
    return "The purchase did not go through.";
}

PurchaseServiceBase::PurchaseServiceBase(std::filesystem::path pendingFile,
                                         std::map<std::string, std::string, std::less<>> prices,
                                         bool available)
    : _prices(std::move(prices)), _available(available), _pending(std::move(pendingFile))
{
}

void PurchaseServiceBase::Init(const std::vector<ProductDefinition>& products, IPurchaseListener* listener)
{
    _listener = listener;
    _products = products;
    if (!_available)
    {
        // The unavailable path returns before the pending file is read, so recorded purchases stay
        // there for a later start.
        _queued.emplace_back([](IPurchaseListener& l) { l.OnInitializeFailed("PurchasingUnavailable"); });
        return;
    }
    _initialised = true;
    _pending.Load();
    // Queued ahead of the pending purchases so the listener hears OnInitialized first. Each
    // purchase report copies its entry, because a confirmation may remove it from the list before
    // or during delivery.
    _queued.emplace_back([](IPurchaseListener& l) { l.OnInitialized(); });
    // Paid for before the last quit (or crash) and never confirmed: offer them again.
    for (const PendingPurchases::Entry& e : _pending.Entries())
        _queued.emplace_back([e](IPurchaseListener& l)
                             { l.OnPurchaseComplete(e.productId, e.transactionId); });
}

bool PurchaseServiceBase::Knows(std::string_view productId) const
{
    return std::any_of(_products.begin(), _products.end(),
                       [&](const ProductDefinition& p) { return p.id == productId; });
}

std::optional<std::string> PurchaseServiceBase::LocalizedPrice(std::string_view productId) const
{
    // An unknown product has no price, while a known one missing from the price table gets
    // kDefaultPrice.
    if (!_initialised || !Knows(productId))
        return std::nullopt;
    auto it = _prices.find(productId);
    return it != _prices.end() ? it->second : std::string(kDefaultPrice);
}

std::string PurchaseServiceBase::Title(std::string_view productId) const
{
    // An untitled product and an unlisted one both fall back to the id, so the result is empty
    // only for an empty id.
    for (const ProductDefinition& p : _products)
        if (p.id == productId && !p.title.empty())
            return p.title;
    return std::string(productId);
}

bool PurchaseServiceBase::CanBuy(std::string_view productId) const
{
    return _initialised && Knows(productId);
}

void PurchaseServiceBase::ConfirmPendingPurchase(std::string_view transactionId)
{
    // Remove rewrites the file whether or not it finds a match, so an unknown or already confirmed
    // id is turned away here without touching the disk.
    const bool known =
        std::any_of(_pending.Entries().begin(), _pending.Entries().end(),
                    [&](const PendingPurchases::Entry& e) { return e.transactionId == transactionId; });
    if (!known)
        return;
    _pending.Remove(transactionId);
}

void PurchaseServiceBase::Complete(std::string_view productId)
{
    // Recorded before the report is queued: if the game stops before delivery or confirmation, the
    // next Init finds the entry in the file and offers it again under the same transaction id.
    PendingPurchases::Entry entry{std::string(productId), NewTransactionId(productId)};
    _pending.Add(entry);
    _queued.emplace_back([entry](IPurchaseListener& l)
                         { l.OnPurchaseComplete(entry.productId, entry.transactionId); });
}

void PurchaseServiceBase::Fail(std::string_view productId, PurchaseFailureReason reason)
{
    // The id is copied into a string because the caller's view may be gone by the time the report
    // is delivered.
    _queued.emplace_back([id = std::string(productId), reason](IPurchaseListener& l)
                         { l.OnPurchaseFailed(id, reason); });
}

void PurchaseServiceBase::DeliverQueued()
{
    if (_queued.empty())
        return;
    std::vector<std::function<void(IPurchaseListener&)>> due;
    // The batch is swapped out before any listener runs. A listener that starts another purchase
    // adds to the new queue, which neither disturbs this loop nor gets delivered in the same call.
    // With two reports due and one more queued by the first, this call delivers two and the next
    // delivers the third.
    due.swap(_queued);
    // The listener is looked up again for each report, since a callback may clear or change it.
    // Reports that come due with no listener are dropped, but an unconfirmed purchase keeps its
    // pending entry.
    for (const auto& report : due)
        if (_listener)
            report(*_listener);
}
} // namespace gm
