#pragma once

#include "platform/core/Singleton.h"
#include "platform/services/AnalyticsEvent.h"
#include "run/IRunHud.h"

#include <string_view>

namespace gm
{
// The one place that sends usage events. Each operation sends one event with its own
// parameters in a fixed order, then "pipeline" ("live") and "version" (the full app version).
// Sending never fails toward the caller. Persistent; registers as the run's IRunAnalytics.
class AnalyticsManager : public PersistentSingleton<AnalyticsManager>, public IRunAnalytics
{
public:
    static constexpr const char* kPipeline = "live";

    void OnLaunch();
    void OnAppUpdateCheck(bool forceUpdate);
    void OnMainMenuDisplayed();
    void OnMainMenuStartGamePressed();
    void OnIntroMovieLoaded();
    void OnIntroMovieWatched(bool firstTime);
    void OnIntroMovieSkipped(bool firstTime);
    void OnOpeningPanelsLoaded() override;
    void OnFirstEnemyEncountered(std::string_view enemyName) override;
    void OnMiniBossEncountered() override;
    void OnMiniBossDefeated() override;
    void OnFirstDeath();
    void OnReviveMenuDisplayed();
    void OnPurchaseCoins(int32_t amount, std::string_view productId);
    void OnPurchaseCoinsResult(std::string_view productId, bool success);
    void OnPurchaseItem(std::string_view itemId, int32_t price);
    // `shownFrom`: "revive_screen", "revive_screen_t3_weapon", "boost_screen" or "daily_rewards".
    void OnAdShown(std::string_view shownFrom);
    // `seconds`: game time since the run started.
    void OnLevelRestartedFromPauseScreen(float seconds);
    void OnLevelQuitFromPauseScreen(float seconds);
    // `type`: "inventory", "purchase" or "ads".
    void OnPlayerRevived(float seconds, std::string_view type);
    // `type`: "infection" or "damage".
    void OnPlayerDied(float seconds, std::string_view type);

    // Adds the two common parameters (replacing earlier values of them) and hands the event over.
    void SendAnalytics(std::string_view eventName, AnalyticsParams data);

protected:
    void Awake() override;
    void OnDestroy() override;
};
} // namespace gm
