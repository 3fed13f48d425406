// Adverts: the interval between them, the daily maximum, and every request that started
// ending in exactly one of its two actions.
#include "services/AdManager.h"

#include "persistence/SaveManager.h"
#include "platform/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ScriptedAdService.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace gm
{
namespace
{
using namespace std::chrono;

// Runs a real Engine with a scripted advert service and a clock that the tests move by hand. Two
// times are in play and move separately: engine steps advance the game time that the interval is
// measured in, while clock.Advance changes the time of day that the daily maximum depends on.
// Reports from the service reach the actions only when a frame runs, so a test steps the engine
// before it reads what was heard.
class AdManagerTest : public ::testing::Test
{
protected:
    // Static because it runs while the fixture's members are still being initialised; it may use
    // only the clock it is given.
    static EngineConfig Config(FixedClock& clock)
    {
        EngineConfig config;
        // Process id and test name keep runs in parallel out of each other's saves. Clearing the
        // folder first also drops what an interrupted run with the same id left behind.
        config.paths.dataDir = std::filesystem::temp_directory_path() /
                               ("gm-ads-" + std::to_string(::getpid()) + "-" +
                                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(config.paths.dataDir);
        config.clock = &clock;
        return config;
    }
    void SetUp() override
    {
        auto scripted = std::make_unique<ScriptedAdService>();
        // The raw pointer is taken before the move empties the unique_ptr. The engine's services
        // own the object from then on, and the scripted service is in place before the manager is
        // created.
        service = scripted.get();
        engine.Services().SetAds(std::move(scripted));
        ads = &engine.ActiveScene().CreateObject("AdManager").AddComponent<AdManager>();
    }
    void TearDown() override
    {
        // A save may still be on its way to the folder.
        engine.RunFlushHooks();
        std::filesystem::remove_all(engine.GetPaths().dataDir);
    }

    // Game time moves on in frames of a third of a second (the longest frame the engine takes).
    void AdvanceTo(float seconds)
    {
        // Stops on the first frame at or past the target, so it can overshoot by up to a third of
        // a second, and does nothing if the time has already passed. Tests near a limit must leave
        // room for that.
        while (engine.GetTime().Now() < seconds)
            engine.Step(1.0f / 3.0f);
    }
    void Frame() { engine.Step(1.0f / 30.0f); }
    // Returns whether the request started. Both actions write to one list, so a double call or a
    // call of both shows up in it.
    bool Rewarded(std::string_view placement = AdManager::kRewardedReviveScreen)
    {
        return ads->ShowRewardedAd(
            placement, [this] { heard.push_back("success"); }, [this] { heard.push_back("failure"); });
    }

    // Must stay above engine: members are built in this order and destroyed in reverse, and the
    // engine's config holds a pointer to this clock. It starts at noon, which the daily maximum
    // test counts from.
    FixedClock clock{sys_days{2026y / 12 / 24} + 12h};
    Engine engine{Config(clock)};
    ScriptedAdService* service = nullptr;
    AdManager* ads = nullptr;
    std::vector<std::string> heard;
};
using Heard = std::vector<std::string>;

TEST_F(AdManagerTest, StartsWithTheDefaultsAndInitialisesTheService)
{
    EXPECT_EQ(ads->RewardedAdsDailyMax, 30);
    // The times in the tests below are chosen around this 150.
    EXPECT_FLOAT_EQ(ads->MinIntervalSec, 150.0f);
    EXPECT_TRUE(service->IsInitialized());
    EXPECT_TRUE(ads->IsPlacementReady(AdManager::kRewardedBoostScreen));
}

TEST_F(AdManagerTest, InterstitialsKeepTheirIntervalFromTheLastAttempt)
{
    AdvanceTo(100.0f);
    EXPECT_FALSE(ads->ShowInterstitialAd()) << "100 s after start";
    EXPECT_FLOAT_EQ(ads->LastShownTime(), 0.0f) << "a refused request keeps the last attempt's time";
    AdvanceTo(151.0f);
    // With no advert yet the last attempt stands at 0, so the start of the game opens the first
    // interval.
    EXPECT_TRUE(ads->ShowInterstitialAd()) << "151 s after start, with no advert before";
    const float first = ads->LastShownTime();
    // Counted from the recorded time, not from 151, because AdvanceTo may have overshot. Even a
    // full extra step gives 149.33 s, still under 150.
    AdvanceTo(first + 149.0f);
    EXPECT_FALSE(ads->ShowInterstitialAd());
    EXPECT_FLOAT_EQ(ads->LastShownTime(), first);

    // A rewarded advert at 200 s of a fresh interval blocks interstitials until 350 s.
    AdvanceTo(first + 200.0f);
    const float rewardedAt = engine.GetTime().Now();
    EXPECT_TRUE(Rewarded());
    Frame();
    // The largest overshoot lands at about 149.93 s, so the refusal holds right up to the limit.
    AdvanceTo(rewardedAt + 149.6f);
    EXPECT_FALSE(ads->ShowInterstitialAd());
    AdvanceTo(rewardedAt + 150.1f);
    EXPECT_TRUE(ads->ShowInterstitialAd());
    // Refused requests leave no entry, so just the three that started are listed.
    EXPECT_EQ(service->Shown(), (std::vector<std::string>{"video", "RewardedReviveScreen", "video"}));
}

TEST_F(AdManagerTest, EachStartedRequestEndsInExactlyOneActionOnALaterFrame)
{
    struct Case
    {
        const char* what;
        std::function<void(ScriptedAdService&)> script;
        Heard expected;
        // After a report for the request's own placement arrives later.
        Heard afterLateReport;
    };
    // An empty script leaves the service on its usual outcome, a finished advert.
    const Case cases[] = {
        {"finished", [](auto&) {}, {"success"}, {"success"}},
        {"skipped", [](auto& s) { s.Script(ScriptedAdService::Outcome::Skipped); }, {"failure"}, {"failure"}},
        {"failed", [](auto& s) { s.Script(ScriptedAdService::Outcome::Failed); }, {"failure"}, {"failure"}},
        // An error once the advert plays is a failure, not silence.
        {"error after start",
         [](auto& s) { s.Script(ScriptedAdService::Outcome::Error); },
         {"failure"},
         {"failure"}},
        // A repeated report, and one for another placement, grant nothing more.
        {"repeated report",
         [](auto& s)
         {
             // Scripts run before the request starts, so these two come on top of the report the
             // advert makes itself, and still only one success may be heard.
             s.InjectFinished("RewardedReviveScreen", ShowResult::Finished);
             s.InjectFinished("RewardedReviveScreen", ShowResult::Finished);
         },
         {"success"},
         {"success"}},
        // The request waits for a report of its own placement.
        {"unrelated report",
         [](auto& s)
         {
             // With Never the service makes no report of its own, so the request stays open until
             // the late report in the loop ends it.
             s.Script(ScriptedAdService::Outcome::Never);
             s.InjectFinished("RewardedBoostScreen", ShowResult::Finished);
         },
         {},
         {"success"}},
    };
    // The cases share one manager and service, so each must end with no request waiting; the late
    // report sees to that.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        heard.clear();
        c.script(*service);
        // Six requests start within a second of game time, so the interstitial interval does not
        // hold back rewarded adverts.
        ASSERT_TRUE(Rewarded());
        EXPECT_TRUE(heard.empty()) << "never inside the call";
        // Several frames, so that a second action coming after the first would be heard too.
        for (int i = 0; i < 3; ++i)
            Frame();
        EXPECT_EQ(heard, c.expected);
        // A late report ends a request still waiting, and finds nothing to call in one that ended.
        service->InjectFinished("RewardedReviveScreen", ShowResult::Finished);
        // The waiting case expects success alone, so this error must add no failure after the
        // finish.
        service->InjectError("late");
        Frame();
        EXPECT_EQ(heard, c.afterLateReport);
    }
}

TEST_F(AdManagerTest, AnInterstitialDoesNotRerunAnEarlierRewardedAdvertsActions)
{
    ASSERT_TRUE(Rewarded());
    Frame();
    ASSERT_EQ(heard, (Heard{"success"}));
    // Past the interval that the rewarded advert began, or the interstitial would be refused and
    // prove nothing.
    AdvanceTo(200.0f);
    ASSERT_TRUE(ads->ShowInterstitialAd());
    Frame();
    EXPECT_EQ(heard, (Heard{"success"}));
    EXPECT_FALSE(ads->HasPendingRequest());
}

TEST_F(AdManagerTest, UnavailableAdvertsLogTheirReasonAndRunNoAction)
{
    test::LogCapture log;
    service->SetMode(AdSandboxMode::NotReady);
    EXPECT_FALSE(Rewarded());
    // Gets the interval out of the way, so that the refusal can come only from the service's mode.
    AdvanceTo(200.0f);
    EXPECT_FALSE(ads->ShowInterstitialAd());
    service->SetMode(AdSandboxMode::Off);
    EXPECT_FALSE(Rewarded());
    EXPECT_FALSE(ads->IsPlacementReady(AdManager::kRewardedReviveScreen));
    Frame();
    EXPECT_TRUE(heard.empty()) << "a caller told false handles its own failure";
    const auto lines = log.Lines("info");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[info] Rewarded ad not ready."), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[info] Interstitial ad not ready."), lines.end());
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "[info] Advertisement not initialized (unsupported platform)."),
        lines.end());

    service->SetMode(AdSandboxMode::Ok);
    ASSERT_TRUE(Rewarded());
    // This error arrives after the request has started, so it takes the path of a running advert
    // and its text must reach the log.
    service->InjectError("network lost");
    Frame();
    // The earlier lines are a copy from before this error, so they have to be fetched again.
    const auto after = log.Lines("info");
    EXPECT_NE(std::find(after.begin(), after.end(), "[info] Error playing ad: network lost"), after.end());
}

TEST_F(AdManagerTest, TheDailyMaximumStopsOffersUntilTheNextLocalDay)
{
    SaveManager* save = SaveManager::Instance();
    ASSERT_NE(save, nullptr);
    ads->RewardedAdsDailyMax = 3;
    for (int i = 0; i < 3; ++i)
    {
        // Asked with 0, 1 and 2 adverts played, all below the maximum of 3; the third AdPlayed
        // reaches it and ends the offers.
        EXPECT_TRUE(ads->CanOfferRewarded(AdManager::kRewardedDailyRewardScreen)) << i;
        save->AdPlayed();
    }
    EXPECT_EQ(save->GetAdsPlayed(), 3);
    EXPECT_FALSE(ads->CanOfferRewarded(AdManager::kRewardedDailyRewardScreen));
    clock.Advance(hours(11) + minutes(59));
    EXPECT_FALSE(ads->CanOfferRewarded(AdManager::kRewardedDailyRewardScreen)) << "23:59, still the same day";
    // 23:59 becomes 00:01. No engine frame runs in between, so asking for the count must be enough
    // to notice the new day.
    clock.Advance(minutes(2));
    EXPECT_EQ(save->GetAdsPlayed(), 0);
    EXPECT_TRUE(ads->CanOfferRewarded(AdManager::kRewardedDailyRewardScreen));
    // The count is back at 0 here, so this refusal is due to the service alone: an offer needs
    // both room under the maximum and a ready advert.
    service->SetMode(AdSandboxMode::NotReady);
    EXPECT_FALSE(ads->CanOfferRewarded(AdManager::kRewardedDailyRewardScreen));
}
} // namespace
} // namespace gm
