#pragma once

#include "platform/core/Singleton.h"
#include "platform/services/IAdService.h"

#include <functional>
#include <string>
#include <string_view>

namespace gm
{
// Wraps the advertising service: readiness by placement, rewarded adverts with a success or
// failure callback, and interstitials at most once per MinIntervalSec of game time. Every
// rewarded request that was started ends in exactly one call of its success or failure action,
// on a later frame: the report must name the request's placement, the actions are cleared
// before one runs, and an error while the advert plays is a failure. Persistent.
class AdManager : public PersistentSingleton<AdManager>, public IAdListener
{
public:
    static constexpr std::string_view kRewardedReviveScreen = "RewardedReviveScreen";
    static constexpr std::string_view kRewardedBoostScreen = "RewardedBoostScreen";
    static constexpr std::string_view kRewardedDailyRewardScreen = "RewardedDailyRewardScreen";
    // Said where an advert's offer was when the advert was skipped or failed.
    static constexpr std::string_view kAdvertFailedText = "The advert did not play to the end: no reward.";
    // Where the game ids come from (they are account identifiers, kept out of the code):
    // {"googlePlayId": "...", "appStoreId": "..."} in this settings file of the data folder.
    static constexpr const char* kSettingsFolder = "services";
    static constexpr const char* kSettingsFileName = "ads.settings";

    using Action = std::function<void()>;

    int32_t RewardedAdsDailyMax = 30;
    float MinIntervalSec = 150.0f;
    std::string GooglePlayId;
    std::string AppStoreId;

    // True when an interstitial was started.
    virtual bool ShowInterstitialAd();
    // True when the advert was started; its outcome arrives later through one of the actions.
    // On false neither action will ever run: the caller handles its own failure.
    virtual bool ShowRewardedAd(std::string_view placementId, Action successAction, Action failureAction);
    virtual bool IsPlacementReady(std::string_view placementId) const;
    // The rule of every rewarded offer: the placement is ready and the save counts fewer
    // rewarded adverts today than RewardedAdsDailyMax.
    bool CanOfferRewarded(std::string_view placementId) const;
    // Why a rewarded offer of the placement cannot be made now, in one line for the player, to
    // show where the offer would be; empty when it can.
    std::string_view OfferUnavailableText(std::string_view placementId) const;

    float LastShownTime() const { return _lastShownTime; }
    // A request started and not yet ended.
    bool HasPendingRequest() const { return _pending; }

    void OnAdReady(std::string_view placementId) override;
    void OnAdStarted(std::string_view placementId) override;
    void OnAdFinished(std::string_view placementId, ShowResult result) override;
    void OnAdError(std::string_view message) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    IAdService& Service() const;
    // Ends the request in flight (if any) as a failure, so its caller is not left waiting.
    void AbandonPending(std::string_view why);

    Action _successAction;
    Action _failureAction;
    float _lastShownTime = 0.0f;
    bool _pending = false;
    std::string _pendingPlacement;
};
} // namespace gm
