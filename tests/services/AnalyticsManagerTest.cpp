// Every usage event: its exact name, its own parameters in their order, then "pipeline" and
// "version"; and the manager standing in for the run's analytics seam.
#include "services/AnalyticsManager.h"

#include "platform/core/GameObject.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/RecordingAnalyticsService.h"
#include "services/AppVersion.h"
#include "support/EngineFixture.h"

#include <functional>

namespace gm
{
namespace
{
// Puts a recording service behind a real manager, so each call on the manager can be read back
// from the recorder as a name and an ordered parameter list. Nothing clears the recorder between
// calls; a test that counts events must clear it or count from the start.
class AnalyticsManagerTest : public EngineTest
{
protected:
    void SetUp() override
    {
        auto recording = std::make_unique<RecordingAnalyticsService>();
        // Kept before the move, as the engine's services take ownership. The recorder goes in
        // ahead of the manager, so that no event can go to another service.
        sent = recording.get();
        engine.Services().SetAnalytics(std::move(recording));
        manager = &scene().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    }
    RecordingAnalyticsService* sent = nullptr;
    AnalyticsManager* manager = nullptr;
};

TEST_F(AnalyticsManagerTest, EveryEventHasItsNameItsParametersInOrderAndTheTwoCommonOnes)
{
    struct Case
    {
        std::function<void(AnalyticsManager&)> send;
        const char* name;
        // Holds just the event's own parameters; the loop appends the two common ones, so rows
        // need not repeat them.
        std::vector<AnalyticsParam> own;
    };
    using S = std::string;
    // Values match by type as well as content, hence int32_t{5000} and S(...): the same number
    // sent as a float would fail. The order within a row counts too.
    const Case cases[] = {
        {[](auto& m) { m.OnLaunch(); }, "gravemaw_event_launch", {}},
        {[](auto& m) { m.OnAppUpdateCheck(true); }, "gravemaw_event_app_update", {{"forceUpdate", true}}},
        {[](auto& m) { m.OnMainMenuDisplayed(); }, "gravemaw_event_main_menu_complete", {}},
        {[](auto& m) { m.OnMainMenuStartGamePressed(); }, "gravemaw_event_player_start", {}},
        {[](auto& m) { m.OnIntroMovieLoaded(); }, "gravemaw_event_intro_movie_loaded", {}},
        {[](auto& m) { m.OnIntroMovieWatched(true); },
         "gravemaw_event_intro_movie_watched",
         {{"firstTime", true}}},
        {[](auto& m) { m.OnIntroMovieSkipped(false); },
         "gravemaw_event_intro_movie_skipped",
         {{"firstTime", false}}},
        {[](auto& m) { m.OnOpeningPanelsLoaded(); }, "gravemaw_event_opening_panels_loaded", {}},
        {[](auto& m) { m.OnFirstEnemyEncountered("VomitZombie(Clone)"); },
         "gravemaw_event_first_enemy_encountered",
         {{"name", S("VomitZombie(Clone)")}}},
        {[](auto& m) { m.OnMiniBossEncountered(); }, "gravemaw_event_miniboss_encountered", {}},
        {[](auto& m) { m.OnMiniBossDefeated(); }, "gravemaw_event_miniboss_defeated", {}},
        {[](auto& m) { m.OnFirstDeath(); }, "gravemaw_event_first_player_death", {}},
        {[](auto& m) { m.OnReviveMenuDisplayed(); }, "gravemaw_event_revive_menu_complete", {}},
        {[](auto& m) { m.OnPurchaseCoins(5000, "coins_medium"); },
         "gravemaw_event_purchase_coins",
         {{"amount", int32_t{5000}}, {"productId", S("coins_medium")}}},
        {[](auto& m) { m.OnPurchaseCoinsResult("coins_medium", false); },
         "gravemaw_event_purchase_coins_result",
         {{"productId", S("coins_medium")}, {"success", false}}},
        {[](auto& m) { m.OnPurchaseItem("boost_speed", 250); },
         "gravemaw_event_purchase_item",
         {{"itemId", S("boost_speed")}, {"price", int32_t{250}}}},
        {[](auto& m) { m.OnAdShown("revive_screen_t3_weapon"); },
         "gravemaw_event_ad_shown",
         {{"location", S("revive_screen_t3_weapon")}}},
        {[](auto& m) { m.OnLevelRestartedFromPauseScreen(12.5f); },
         "gravemaw_event_level_restarted_from_pause",
         {{"seconds", 12.5f}}},
        {[](auto& m) { m.OnLevelQuitFromPauseScreen(3.25f); },
         "gravemaw_event_level_quit_from_pause",
         {{"seconds", 3.25f}}},
        {[](auto& m) { m.OnPlayerRevived(40.0f, "ads"); },
         "gravemaw_event_player_revived",
         {{"seconds", 40.0f}, {"type", S("ads")}}},
        {[](auto& m) { m.OnPlayerDied(41.5f, "infection"); },
         "gravemaw_event_player_died",
         {{"seconds", 41.5f}, {"type", S("infection")}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Leaves one event per case, so the size check also catches a call that sends twice.
        sent->events.clear();
        c.send(*manager);
        ASSERT_EQ(sent->events.size(), 1u);
        EXPECT_EQ(sent->events[0].name, c.name);
        // For OnPlayerDied(41.5f, "infection") this grows to seconds, type, pipeline, version, in
        // that order.
        std::vector<AnalyticsParam> expected = c.own;
        expected.push_back({"pipeline", S("live")});
        // Asked for at run time, so a new version number does not break the table.
        expected.push_back({"version", AppVersion::GetFullVersion()});
        EXPECT_EQ(sent->events[0].params.Items(), expected);
    }
}

TEST_F(AnalyticsManagerTest, TheCommonParametersReplaceAnyEarlierValueAndDyingTwiceSendsTwice)
{
    AnalyticsParams data;
    // A caller's own value under a common name must lose to the manager's.
    data.Set("version", std::string("forged"));
    data.Set("x", int32_t{1});
    manager->SendAnalytics("custom", data);
    ASSERT_EQ(sent->events.size(), 1u);
    // x, pipeline and version: the common value takes the place of the earlier one. Four would
    // mean that version was there twice.
    EXPECT_EQ(sent->events[0].params.Size(), 3u);
    EXPECT_EQ(std::get<std::string>(*sent->events[0].params.Find("version")), AppVersion::GetFullVersion());

    manager->OnPlayerDied(10.0f, "damage");
    manager->OnPlayerDied(20.0f, "damage");
    // The custom event plus two deaths, as the recorder was not cleared. The deaths share a type
    // and differ in time, and neither may be dropped as a repeat.
    EXPECT_EQ(sent->events.size(), 3u);
}

TEST_F(AnalyticsManagerTest, ItIsTheRunsAnalyticsSeamAndASecondOneRemovesItself)
{
    EXPECT_EQ(IRunAnalytics::Current(), manager);
    // The second manager knows at once that it is not the instance, but its removal is given a
    // frame to happen. The reference must not be used after that frame.
    auto& second = scene().CreateObject("Another").AddComponent<AnalyticsManager>();
    EXPECT_FALSE(second.IsTheInstance());
    Frames(1);
    EXPECT_EQ(IRunAnalytics::Current(), manager);
    // Goes through the interface, as the run's code does, and must end up in the same recorder.
    IRunAnalytics::Current()->OnMiniBossDefeated();
    // Exactly one event since the set-up, so creating either manager and removing the second sent
    // nothing.
    ASSERT_EQ(sent->events.size(), 1u);
    EXPECT_EQ(sent->events[0].name, "gravemaw_event_miniboss_defeated");
}
} // namespace
} // namespace gm
