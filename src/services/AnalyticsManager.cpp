/*
 * Turns moments of the game into named analytics events. Each event method packs its arguments
 * into parameters under fixed keys and passes them to SendAnalytics, which adds the pipeline and
 * the version and hands the event to the platform's service. Other code can reach the object as
 * IRunAnalytics through the persistent scene, where it is registered from Awake to OnDestroy.
 * Nothing is counted or filtered here, so each call sends one event.
 */
#include "services/AnalyticsManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/services/IAnalyticsService.h"
#include "platform/services/PlatformServices.h"
#include "services/AppVersion.h"

#include <string>

namespace gm
{
namespace
{
// For events that carry no values of their own; SendAnalytics still adds the common ones.
AnalyticsParams None()
{
    return {};
}
} // namespace

void AnalyticsManager::Awake()
{
    GetEngine().PersistentScene().RegisterInterface<IRunAnalytics>(this);
}

// Only the singleton's own instance withdraws the registration, so the end of another object of
// this class leaves it in place.
void AnalyticsManager::OnDestroy()
{
    if (IsTheInstance())
        GetEngine().PersistentScene().UnregisterInterface<IRunAnalytics>(this);
}

// The one way out for all events, so a value that every event needs belongs here. The parameters
// are taken by value: the additions stay out of the caller's copy, and callers can move theirs in.
void AnalyticsManager::SendAnalytics(std::string_view eventName, AnalyticsParams data)
{
    data.Set("pipeline", std::string(kPipeline));
    data.Set("version", AppVersion::GetFullVersion());
    // Whatever the service makes of it is its own affair; nothing comes back to the caller.
    GetEngine().Services().Analytics().CustomEvent(eventName, data);
}

void AnalyticsManager::OnLaunch()
{
    SendAnalytics("gravemaw_event_launch", None());
}

void AnalyticsManager::OnAppUpdateCheck(bool forceUpdate)
{
    AnalyticsParams p;
    p.Set("forceUpdate", forceUpdate);
    SendAnalytics("gravemaw_event_app_update", std::move(p));
}

// The event's name ends in "complete" although the method speaks of display; reports depend on the
// string, so keep it when renaming the method. The revive menu does the same.
void AnalyticsManager::OnMainMenuDisplayed()
{
    SendAnalytics("gravemaw_event_main_menu_complete", None());
}

void AnalyticsManager::OnMainMenuStartGamePressed()
{
    SendAnalytics("gravemaw_event_player_start", None());
}

void AnalyticsManager::OnIntroMovieLoaded()
{
    SendAnalytics("gravemaw_event_intro_movie_loaded", None());
}

void AnalyticsManager::OnIntroMovieWatched(bool firstTime)
{
    AnalyticsParams p;
    p.Set("firstTime", firstTime);
    SendAnalytics("gravemaw_event_intro_movie_watched", std::move(p));
}

void AnalyticsManager::OnIntroMovieSkipped(bool firstTime)
{
    AnalyticsParams p;
    p.Set("firstTime", firstTime);
    SendAnalytics("gravemaw_event_intro_movie_skipped", std::move(p));
}

void AnalyticsManager::OnOpeningPanelsLoaded()
{
    SendAnalytics("gravemaw_event_opening_panels_loaded", None());
}

// Whether this enemy is the first is for the caller to decide; a second call sends a second event.
// The same holds for the first death.
void AnalyticsManager::OnFirstEnemyEncountered(std::string_view enemyName)
{
    AnalyticsParams p;
    // Copied into a string, so the parameters do not depend on the caller's text staying alive.
    p.Set("name", std::string(enemyName));
    SendAnalytics("gravemaw_event_first_enemy_encountered", std::move(p));
}

void AnalyticsManager::OnMiniBossEncountered()
{
    SendAnalytics("gravemaw_event_miniboss_encountered", None());
}

void AnalyticsManager::OnMiniBossDefeated()
{
    SendAnalytics("gravemaw_event_miniboss_defeated", None());
}

void AnalyticsManager::OnFirstDeath()
{
    SendAnalytics("gravemaw_event_first_player_death", None());
}

void AnalyticsManager::OnReviveMenuDisplayed()
{
    SendAnalytics("gravemaw_event_revive_menu_complete", None());
}

void AnalyticsManager::OnPurchaseCoins(int32_t amount, std::string_view productId)
{
    AnalyticsParams p;
    p.Set("amount", amount);
    p.Set("productId", std::string(productId));
    SendAnalytics("gravemaw_event_purchase_coins", std::move(p));
}

// Uses the same "productId" key as OnPurchaseCoins, which lets a result be matched with its
// purchase by product. The amount is sent only there.
void AnalyticsManager::OnPurchaseCoinsResult(std::string_view productId, bool success)
{
    AnalyticsParams p;
    p.Set("productId", std::string(productId));
    p.Set("success", success);
    SendAnalytics("gravemaw_event_purchase_coins_result", std::move(p));
}

void AnalyticsManager::OnPurchaseItem(std::string_view itemId, int32_t price)
{
    AnalyticsParams p;
    p.Set("itemId", std::string(itemId));
    p.Set("price", price);
    SendAnalytics("gravemaw_event_purchase_item", std::move(p));
}

// The place is sent under the key "location", not under the argument's name.
void AnalyticsManager::OnAdShown(std::string_view shownFrom)
{
    AnalyticsParams p;
    p.Set("location", std::string(shownFrom));
    SendAnalytics("gravemaw_event_ad_shown", std::move(p));
}

void AnalyticsManager::OnLevelRestartedFromPauseScreen(float seconds)
{
    AnalyticsParams p;
    p.Set("seconds", seconds);
    SendAnalytics("gravemaw_event_level_restarted_from_pause", std::move(p));
}

void AnalyticsManager::OnLevelQuitFromPauseScreen(float seconds)
{
    AnalyticsParams p;
    p.Set("seconds", seconds);
    SendAnalytics("gravemaw_event_level_quit_from_pause", std::move(p));
}

// Sends the same keys, "seconds" and "type", as OnPlayerDied, so the two events can be compared;
// the values go out as given, without a range check.
void AnalyticsManager::OnPlayerRevived(float seconds, std::string_view type)
{
    AnalyticsParams p;
    p.Set("seconds", seconds);
    p.Set("type", std::string(type));
    SendAnalytics("gravemaw_event_player_revived", std::move(p));
}

void AnalyticsManager::OnPlayerDied(float seconds, std::string_view type)
{
    AnalyticsParams p;
    p.Set("seconds", seconds);
    p.Set("type", std::string(type));
    SendAnalytics("gravemaw_event_player_died", std::move(p));
}
} // namespace gm
