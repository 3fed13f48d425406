#include "economy/IAPManager.h"

#include "persistence/SaveManager.h"
#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/services/PlatformServices.h"

namespace gm
{
IPurchaseService& IAPManager::Service() const
{
    return GetEngine().Services().Purchases();
}

void IAPManager::Awake()
{
    // Listening from the start: purchases paid for before the last quit arrive right after
    // the service is initialised.
    Service().SetListener(this);
}

void IAPManager::Start()
{
    // A copy made by a later scene is on its way out and must not take the service over.
    if (_started || !IsTheInstance())
        return;
    _started = true;
    std::vector<ProductDefinition> products;
    for (const IAPCoinProduct& p : Products)
        products.push_back({p.ProductId, ProductType::Consumable, p.Title()});
    Service().Init(products, this);
}

void IAPManager::OnDestroy()
{
    if (IsTheInstance())
        Service().SetListener(nullptr);
}

const IAPCoinProduct* IAPManager::FindProduct(std::string_view id) const
{
    for (const IAPCoinProduct& p : Products)
        if (p.ProductId == id)
            return &p;
    return nullptr;
}

std::string IAPManager::GetPrice(std::string_view id) const
{
    if (!Service().IsInitialised())
        return std::string(kNoPrice);
    return Service().LocalizedPrice(id).value_or(std::string(kNoPrice));
}

void IAPManager::BuyCoinsWithProductId(std::string_view id, SuccessAction successAction,
                                       FailureAction failureAction)
{
    IPurchaseService& service = Service();
    auto fail = [&failureAction](PurchaseFailureReason reason, std::string_view why)
    {
        if (failureAction)
            failureAction(reason, why);
    };
    if (!service.IsInitialised())
    {
        log::Info("BuyProductID FAIL. Not initialized.");
        fail(PurchaseFailureReason::PurchasingUnavailable,
             PurchaseFailureReasonName(PurchaseFailureReason::PurchasingUnavailable));
        return;
    }
    const IAPCoinProduct* product = FindProduct(id);
    if (!product || !service.CanBuy(id))
    {
        log::Info("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
                  "purchase");
        fail(PurchaseFailureReason::ProductUnavailable,
             PurchaseFailureReasonName(PurchaseFailureReason::ProductUnavailable));
        return;
    }
    // Refused before the player pays: coins past the balance's maximum would be lost.
    if (SaveManager* save = SaveManager::Instance(); save && !save->CoinsFit(product->CoinAmount))
    {
        log::Info("BuyProductID: FAIL. {} coins would pass the balance's maximum", product->CoinAmount);
        fail(PurchaseFailureReason::Unknown, kBalanceFull);
        return;
    }
    log::Info("Purchasing product asychronously: '{}'", id);
    _requests.push_back({std::string(id), std::move(successAction), std::move(failureAction)});
    service.Buy(id);
}

bool IAPManager::TakeRequest(std::string_view productId, Request& out)
{
    for (auto it = _requests.begin(); it != _requests.end(); ++it)
        if (it->productId == productId)
        {
            out = std::move(*it);
            _requests.erase(it);
            return true;
        }
    return false;
}

void IAPManager::OnInitialized()
{
    log::Info("Purchasing initialised");
}

void IAPManager::OnInitializeFailed(std::string_view reason)
{
    log::Warn("Purchasing could not be initialised: {}", reason);
}

void IAPManager::OnPurchaseComplete(std::string_view productId, std::string_view transactionId)
{
    const IAPCoinProduct* product = FindProduct(productId);
    if (!product)
    {
        // Not ours to consume: a pack of another version stays pending for the one that sells it.
        log::Warn("Purchase Failed: unknown product '{}' left unconfirmed", productId);
        return;
    }
    SaveManager* save = SaveManager::Instance();
    if (!save)
        return;
    // Confirmed only once the coins are on the disk, and credited once however often the
    // service offers the same purchase (a crash before the confirmation makes it offer again).
    // A purchase that could not be saved is offered again by the service at the next start.
    const SaveKeeper::CreditResult credit = save->CreditPurchase(transactionId, product->CoinAmount);
    Request request;
    const bool asked = TakeRequest(productId, request);
    if (credit == SaveKeeper::CreditResult::NotSaved)
    {
        log::Error("Purchased {} but the save could not be written; it stays pending", productId);
        if (asked && request.failure)
            request.failure(PurchaseFailureReason::Unknown, kNotSaved);
        return;
    }
    if (credit == SaveKeeper::CreditResult::AlreadyCredited)
        log::Info("Purchase {} ({}) was credited before; confirmed now", productId, transactionId);
    Service().ConfirmPendingPurchase(transactionId);
    log::Info("Purchased {}", productId);
    if (asked && request.success)
        request.success();
}

void IAPManager::OnPurchaseFailed(std::string_view productId, PurchaseFailureReason reason)
{
    log::Info("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}", productId,
              PurchaseFailureReasonName(reason));
    Request request;
    if (TakeRequest(productId, request) && request.failure)
        request.failure(reason, PurchaseFailureReasonText(reason));
}
} // namespace gm
