/*
 * Runs one advert request at a time on top of the platform's advertising service and turns its
 * reports into one success or failure call. A show method first ends a request still in flight,
 * then checks the service, records the new request and starts it. The service answers through the
 * listener methods, which clear the recorded request before they run an action. Both kinds of
 * advert share the time of the last request, which spaces out the interstitials.
 */
#include "services/AdManager.h"

#include "persistence/SaveManager.h"
#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/files/SettingsFile.h"
#include "platform/services/AdSettings.h"
#include "platform/services/PlatformServices.h"

#include <nlohmann/json.hpp>

namespace gm
{
namespace
{
constexpr const char* kNotInitialized = "Advertisement not initialized (unsupported platform).";

// Gives an empty id the default placement's name, so a request and its report match whichever of
// the two forms each uses. The result owns its text and can outlive the caller's view.
std::string PlacementName(std::string_view placementId)
{
    return std::string(placementId.empty() ? IAdService::kDefaultPlacement : placementId);
}
} // namespace

IAdService& AdManager::Service() const
{
    return GetEngine().Services().Ads();
}

// The ids must be in place before Initialize, and the listener is added first so that no report
// made during it is missed. An id absent from the file, or a file that cannot be read, leaves the
// field's present value.
void AdManager::Awake()
{
    const SettingsFile file(GetEngine().GetPaths().dataDir, kSettingsFolder, kSettingsFileName);
    nlohmann::json value;
    if (file.Read(value) == SettingsFile::ReadResult::Read)
    {
        const AdSettings settings = ParseAdSettings(value);
        if (settings.googlePlayId)
            GooglePlayId = *settings.googlePlayId;
        if (settings.appStoreId)
            AppStoreId = *settings.appStoreId;
    }
    Service().AddListener(*this);
    Service().Initialize(GooglePlayId, false);
}

void AdManager::OnDestroy()
{
    if (IsTheInstance())
        Service().RemoveListener(*this);
}

// Does nothing without a pending request. The flag and both actions are cleared before the failure
// runs, so a call back into this class from it does not find the old request. An interstitial has
// no failure action and ends silently.
void AdManager::AbandonPending(std::string_view why)
{
    if (!_pending)
        return;
    _pending = false;
    Action failure = std::move(_failureAction);
    _successAction = nullptr;
    _failureAction = nullptr;
    if (failure)
    {
        log::Info("Advert \"{}\" given up: {}", _pendingPlacement, why);
        failure();
    }
}

bool AdManager::ShowInterstitialAd()
{
    const float now = GetEngine().GetTime().Now();
    // With the defaults the first interstitial has to wait until game time passes 150 s. A refusal
    // here leaves a pending request untouched.
    if (!(now > _lastShownTime + MinIntervalSec))
        return false;
    // The end of an interstitial runs no callback; a rewarded advert still playing has its
    // failure now rather than never.
    AbandonPending("an interstitial was asked for");
    _successAction = nullptr;
    _failureAction = nullptr;
    // Set before the service is checked, so a try that finds no advert ready starts the wait anew:
    // after one at 200 s the next is possible only past 350 s.
    _lastShownTime = now;
    if (!Service().IsInitialized())
    {
        log::Info("{}", kNotInitialized);
        return false;
    }
    if (!Service().IsReady())
    {
        log::Info("Interstitial ad not ready.");
        return false;
    }
    _pending = true;
    _pendingPlacement = PlacementName({});
    Service().Show();
    return true;
}

bool AdManager::ShowRewardedAd(std::string_view placementId, Action successAction, Action failureAction)
{
    AbandonPending("another advert was asked for");
    // A rewarded advert also postpones the next interstitial, whether it starts or not.
    _lastShownTime = GetEngine().GetTime().Now();
    _successAction = nullptr;
    _failureAction = nullptr;
    if (!Service().IsInitialized())
    {
        log::Info("{}", kNotInitialized);
        return false;
    }
    if (!Service().IsReady(placementId))
    {
        log::Info("Rewarded ad not ready.");
        return false;
    }
    // Stored only once both checks have passed; that is what keeps the promise that a false return
    // runs neither action.
    _successAction = std::move(successAction);
    _failureAction = std::move(failureAction);
    _pending = true;
    _pendingPlacement = PlacementName(placementId);
    Service().Show(placementId);
    return true;
}

bool AdManager::IsPlacementReady(std::string_view placementId) const
{
    return Service().IsInitialized() && Service().IsReady(placementId);
}

// Without a save manager nothing is offered, since the day's count is unknown. With the limit at
// 30, a count of 29 still allows an offer and 30 does not.
bool AdManager::CanOfferRewarded(std::string_view placementId) const
{
    SaveManager* save = SaveManager::Instance();
    return IsPlacementReady(placementId) && save && save->GetAdsPlayed() < RewardedAdsDailyMax;
}

// Readiness is tested before the limit, so it is the reason given when both apply. The texts are
// literals, so the returned view stays valid.
std::string_view AdManager::OfferUnavailableText(std::string_view placementId) const
{
    if (CanOfferRewarded(placementId))
        return {};
    if (!IsPlacementReady(placementId))
        return "No advert is ready right now.";
    return "No more adverts today.";
}

// Readiness is asked of the service when it is needed, so this report changes nothing.
void AdManager::OnAdReady(std::string_view) {}

void AdManager::OnAdStarted(std::string_view) {}

void AdManager::OnAdFinished(std::string_view placementId, ShowResult result)
{
    // A report for another placement, or a second report for one already ended, grants nothing.
    if (!_pending || PlacementName(placementId) != _pendingPlacement)
    {
        log::Debug("Advert report for \"{}\" ({}) ignored: no request of that placement is waiting",
                   PlacementName(placementId), ShowResultName(result));
        return;
    }
    _pending = false;
    // Taken out before either runs, so an action may start the next advert without its new
    // callbacks being wiped here. A result other than Finished counts as a failure.
    Action success = std::move(_successAction);
    Action failure = std::move(_failureAction);
    _successAction = nullptr;
    _failureAction = nullptr;
    if (result == ShowResult::Finished)
    {
        if (success)
            success();
    }
    else if (failure)
        failure();
}

// The error names no placement, so it ends whatever request is pending; with none it is only
// logged.
void AdManager::OnAdError(std::string_view message)
{
    log::Info("Error playing ad: {}", message);
    AbandonPending("the advert reported an error");
}
} // namespace gm
