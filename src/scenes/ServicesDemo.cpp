/*
 * Runs the services scene's buttons and its read-out. A button method checks that its service can
 * act, starts the advert or purchase and returns; the outcome arrives later through a callback.
 * Results go through Say, which logs the line, shows it and refreshes the read-out. Start
 * registers this object with the purchase and advert services, and OnDestroy takes it off both.
 */
#include "scenes/ServicesDemo.h"

#include "persistence/SaveManager.h"
#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/services/IAdService.h"
#include "platform/services/IGameServices.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Text.h"
#include "scenes/StoreCatalogue.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

#include <fmt/format.h>

namespace gm
{
// Takes the first entry of the catalogue's list, the pack of 1000 coins, so the list must not be
// empty. The pack is returned by value because the list is a temporary that dies with the return
// statement.
IAPCoinProduct ServicesDemo::CoinPack()
{
    return StoreCatalogue::CoinPacks().front();
}

void ServicesDemo::Start()
{
    const IAPCoinProduct pack = CoinPack();
    // The store learns of one consumable product and gets this object as its listener, which is
    // how OnInitialized and the purchase callbacks below are reached.
    GetEngine().Services().Purchases().Init({{pack.ProductId, ProductType::Consumable, pack.Title()}}, this);
    GetEngine().Services().Ads().AddListener(*this);
    _listening = true;
    Refresh();
}

void ServicesDemo::OnDestroy()
{
    // The services may outlive this component, so neither may keep a pointer to it. The advert
    // listener is removed only if Start added it, which the flag records.
    GetEngine().Services().Purchases().SetListener(nullptr);
    if (_listening)
        GetEngine().Services().Ads().RemoveListener(*this);
}

void ServicesDemo::OnAdFinished(std::string_view placementId, ShowResult result)
{
    // The rewarded advert's end is told by its own callbacks; an interstitial has none.
    if (!placementId.empty() && placementId != IAdService::kDefaultPlacement)
        return;
    switch (result)
    {
    case ShowResult::Finished:
        Say("Interstitial closed");
        break;
    case ShowResult::Skipped:
        Say("Interstitial skipped");
        break;
    case ShowResult::Failed:
        Say("Interstitial failed to play");
        break;
    }
}

void ServicesDemo::Say(std::string text)
{
    log::Info("Services scene: {}", text);
    if (LastResult)
        LastResult->SetText(text);
    // Coins and advert counts may have changed with the event just told, so the read-out is
    // rebuilt now instead of waiting for the countdown in Update.
    Refresh();
}

void ServicesDemo::ShowRewarded()
{
    AdManager* ads = AdManager::Instance();
    SaveManager* save = SaveManager::Instance();
    if (!ads || !save)
        return;
    if (!ads->CanOfferRewarded(AdManager::kRewardedReviveScreen))
    {
        // A refused offer has two messages: if the placement is ready, the refusal is put down to
        // the daily limit and the counts are shown; otherwise the placement is named as the
        // reason.
        Say(ads->IsPlacementReady(AdManager::kRewardedReviveScreen)
                ? fmt::format("No rewarded advert: {} watched today (at most {})", save->GetAdsPlayed(),
                              ads->RewardedAdsDailyMax)
                : "No rewarded advert: the placement is not ready");
        return;
    }
    // The callbacks may run after this component is gone, so they hold a handle and test it before
    // speaking. AdPlayed sits outside that test: a finished advert is counted even if the scene
    // has closed, as long as a SaveManager exists.
    Handle<ServicesDemo> self(this);
    const bool started = ads->ShowRewardedAd(
        AdManager::kRewardedReviveScreen,
        [self]
        {
            if (SaveManager* s = SaveManager::Instance())
                s->AdPlayed();
            if (self)
                self->Say("Rewarded advert finished: reward granted");
        },
        [self]
        {
            if (self)
                self->Say("Rewarded advert skipped or failed: no reward");
        });
    if (started)
    {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->OnAdShown("revive_screen");
        Say("Rewarded advert started");
    }
    else
        Say("Rewarded advert could not start");
}

void ServicesDemo::ShowInterstitial()
{
    AdManager* ads = AdManager::Instance();
    if (!ads)
        return;
    // Worked out before the show call, so that a refusal is judged against the previous advert.
    // With the last advert at 100 s and a gap of 10 s, due is 110: a refusal at 105 s is told as
    // too early, one at 111 s as none ready.
    const float due = ads->LastShownTime() + ads->MinIntervalSec;
    if (ads->ShowInterstitialAd())
        Say("Interstitial started");
    else if (GetEngine().GetTime().Now() <= due)
        Say(fmt::format("No interstitial: the last advert was less than {:.0f} s ago", ads->MinIntervalSec));
    else
        Say("No interstitial: the service has none ready");
}

// Only starts the purchase; the coins are added in OnPurchaseComplete. When the store cannot sell,
// it returns before the analytics call, so no attempt is recorded.
void ServicesDemo::BuyCoins()
{
    IPurchaseService& store = GetEngine().Services().Purchases();
    const IAPCoinProduct pack = CoinPack();
    if (!store.CanBuy(pack.ProductId))
    {
        Say("The store cannot sell coins now");
        return;
    }
    // The attempt is reported before Buy, so it comes ahead of the result event that the purchase
    // callbacks send.
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnPurchaseCoins(pack.CoinAmount, pack.ProductId);
    store.Buy(pack.ProductId);
}

void ServicesDemo::OnInitialized()
{
    Refresh();
}

void ServicesDemo::OnInitializeFailed(std::string_view reason)
{
    Say(fmt::format("The store is unavailable ({})", reason));
}

void ServicesDemo::OnPurchaseComplete(std::string_view productId, std::string_view transactionId)
{
    const IAPCoinProduct pack = CoinPack();
    if (productId == pack.ProductId)
        if (SaveManager* save = SaveManager::Instance())
            save->ModifyCoins(pack.CoinAmount);
    // Confirmed only once the coins are in the save, so a crash in between loses nothing.
    GetEngine().Services().Purchases().ConfirmPendingPurchase(transactionId);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnPurchaseCoinsResult(productId, true);
    Say(productId == pack.ProductId ? fmt::format("Bought {}", pack.Title())
                                    : fmt::format("Bought a product this scene does not sell"));
}

// Reports the failure to analytics and on screen; the save is left alone. A product other than the
// scene's pack has no title here, so it is called "The product".
void ServicesDemo::OnPurchaseFailed(std::string_view productId, PurchaseFailureReason reason)
{
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnPurchaseCoinsResult(productId, false);
    const IAPCoinProduct pack = CoinPack();
    Say(fmt::format("{} not bought: {}",
                    productId == pack.ProductId ? pack.Title() : std::string("The product"),
                    PurchaseFailureReasonText(reason)));
}

void ServicesDemo::Update()
{
    // A read-out for people, not a gauge: twice a second is plenty.
    if (--_framesToRefresh <= 0)
        Refresh();
}

void ServicesDemo::Refresh()
{
    // Each Update takes one off, so the next rebuild comes on the 15th frame after this one, which
    // is twice a second at 30 frames per second. A Say in between starts the count again.
    _framesToRefresh = 15;
    SaveManager* save = SaveManager::Instance();
    AdManager* ads = AdManager::Instance();
    PlatformServices& services = GetEngine().Services();
    const auto price = services.Purchases().LocalizedPrice(CoinPack().ProductId);
    // A missing manager is shown as 0 or "no" and a missing price as "N/A", so the read-out works
    // with any of them absent.
    std::string info = fmt::format(
        "Signed in: {}\nCoins: {}\nRewarded adverts today: {} of {}\nRewarded advert ready: {}\n"
        "Coin pack price: {}\n\nData folder: {}\nCloud: cloud/<slot>.bin, .json\nAnalytics: analytics.jsonl",
        services.GameServices().IsAuthenticated() ? "yes" : "no", save ? save->GetCoins() : 0,
        save ? save->GetAdsPlayed() : 0, ads ? ads->RewardedAdsDailyMax : 0,
        ads && ads->IsPlacementReady(AdManager::kRewardedReviveScreen) ? "yes" : "no", price.value_or("N/A"),
        GetEngine().GetPaths().dataDir.string());
    // The label is touched only when the text differs. The cached copy is updated only together
    // with the label, so if Info is not set yet, the text still counts as new at the first refresh
    // after it is.
    if (info != _info && Info)
    {
        _info = std::move(info);
        Info->SetText(_info);
    }
}
} // namespace gm
