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
    if (!service.IsInitialised())
    {
        log::Info("BuyProductID FAIL. Not initialized.");
        if (failureAction)
            failureAction(PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    if (!FindProduct(id) || !service.CanBuy(id))
    {
        log::Info("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
                  "purchase");
        if (failureAction)
            failureAction(PurchaseFailureReason::ProductUnavailable);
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
    save->ModifyCoins(product->CoinAmount);
    // Confirmed only once the coins are on the disk; a purchase that could not be saved is
    // taken back in memory and offered again by the service at the next start.
    if (!save->Flush())
    {
        save->ModifyCoins(-product->CoinAmount);
        log::Error("Purchased {} but the save could not be written; it stays pending", productId);
        return;
    }
    Service().ConfirmPendingPurchase(transactionId);
    log::Info("Purchased {}", productId);
    Request request;
    if (TakeRequest(productId, request) && request.success)
        request.success();
}

void IAPManager::OnPurchaseFailed(std::string_view productId, PurchaseFailureReason reason)
{
    log::Info("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}", productId,
              PurchaseFailureReasonName(reason));
    Request request;
    if (TakeRequest(productId, request) && request.failure)
        request.failure(reason);
}
} // namespace gm
