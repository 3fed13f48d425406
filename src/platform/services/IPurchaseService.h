#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gm
{
// Why a purchase did not complete.
enum class PurchaseFailureReason
{
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
// The reason's name, for logs and analytics.
std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason);
// The reason in plain words, for the player.
std::string_view PurchaseFailureReasonText(PurchaseFailureReason reason);

enum class ProductType
{
    Consumable,
    NonConsumable,
};

struct ProductDefinition
{
    std::string id;
    ProductType type = ProductType::Consumable;
    // What the store's listing calls the product ("1,000 coins"): its payment sheet shows this,
    // never the id.
    std::string title;
};

// What the purchase service reports, on the main thread and always on a frame after the call
// that caused it.
class IPurchaseListener
{
public:
    virtual ~IPurchaseListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(std::string_view reason) = 0;
    // A purchase is complete on the store's side. It is offered again (at every start) until
    // the game confirms it with ConfirmPendingPurchase, so a crash between payment and reward
    // loses nothing.
    virtual void OnPurchaseComplete(std::string_view productId, std::string_view transactionId) = 0;
    virtual void OnPurchaseFailed(std::string_view productId, PurchaseFailureReason reason) = 0;
};

// The platform's in-app purchase service.
class IPurchaseService
{
public:
    virtual ~IPurchaseService() = default;
    // Starts the connection with the products on sale; the listener (which must outlive the
    // service or be cleared with SetListener(nullptr)) hears the answer.
    virtual void Init(const std::vector<ProductDefinition>& products, IPurchaseListener* listener) = 0;
    virtual void SetListener(IPurchaseListener* listener) = 0;
    virtual bool IsInitialised() const = 0;
    // The product's price as the store shows it ("€0.99"); nullopt for an unknown product.
    virtual std::optional<std::string> LocalizedPrice(std::string_view productId) const = 0;
    // The service knows the product and can sell it now.
    virtual bool CanBuy(std::string_view productId) const = 0;
    virtual void Buy(std::string_view productId) = 0;
    // The game has granted what the purchase gives; it will not be offered again.
    virtual void ConfirmPendingPurchase(std::string_view transactionId) = 0;
    // Once a frame, with real seconds.
    virtual void Update(float unscaledDeltaTime) = 0;
    // A card of the service's own is up in the window (an advert, a store dialog, a prompt):
    // the game under it waits until it closes. Services that draw nothing never show one.
    virtual bool ShowsCard() const { return false; }
};
} // namespace gm
