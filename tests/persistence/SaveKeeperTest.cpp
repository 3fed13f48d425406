/*
 * Drives one SaveKeeper through its public calls and checks what it returns, what it logs and what
 * reaches save.dat in a temporary folder. Each fixture test starts with a keeper already loaded
 * from an empty folder, on a clock that moves only when told and a seeded random source. Use swaps
 * in a whole record without writing it, Run ends a game run, and OnDisk reads back what was saved.
 * Saves finish in the background, so the file may be looked at only after a Flush. Whole records
 * are compared through their interop text, so a mismatch in a field that a test does not name can
 * still show up.
 */
#include "persistence/SaveKeeper.h"

#include "InteropText.h"
#include "SampleRecords.h"
#include "persistence/SaveDecoder.h"
#include "persistence/SaveEncoder.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace gm
{
namespace
{
namespace fs = std::filesystem;
using namespace std::chrono;

// Builds a UTC instant from calendar parts: At(2024, 3, 6, 0, 1) is one minute past midnight on 6
// March. Tests that need a local time set an offset on the clock instead.
sys_time<seconds> At(int y, unsigned m, unsigned d, int hour, int minute = 0)
{
    return sys_days(year(y) / m / d) + hours(hour) + minutes(minute);
}

// gtest builds a new fixture for every TEST_F, so no record, file or log line carries over from
// one test to the next. Within a test, the cases of a table do share the keeper and must reset
// what they depend on.
class SaveKeeperTest : public ::testing::Test
{
protected:
    // Members are initialised in the order they are declared, not in the order listed here, so
    // random is ready when the keeper receives it. Loading here means that test bodies start from
    // the defaults of an empty folder.
    SaveKeeperTest() : clock(At(2024, 3, 5, 10)), keeper(dir.Path(), clock, random) { keeper.Load(); }

    // What the file holds once the last save is written, as the keeper would load it.
    SaveData OnDisk()
    {
        // Without the flush the file could still hold an older record, or not exist yet.
        EXPECT_TRUE(keeper.Flush());
        SaveData data;
        std::string error;
        EXPECT_TRUE(DecodeSaveData(test::ReadFile(dir / "save.dat"), data, error)) << error;
        return data;
    }
    // Passes the record through the encoder and PutSaveDataBytes, the way received bytes come in,
    // so the keeper ends up with a decoded record. It saves nothing. A failed ASSERT leaves only
    // this helper; the calling test carries on with the old record.
    void Use(const SaveData& data)
    {
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(EncodeSaveData(data, bytes, error));
        ASSERT_TRUE(keeper.PutSaveDataBytes(bytes));
    }
    // Every run lasts 1000 ms, which is why two runs add up to 2000 ms of play time. A null killer
    // stands for a run that counts towards no killer.
    void Run(float distance, int coins = 0, IntTable kills = {}, const std::string* killer = nullptr)
    {
        keeper.UpdateRecords(distance, coins, kills, killer, 1000);
    }

    // Destruction runs in reverse order: the keeper goes first, while its clock, random source and
    // folder still exist. The log capture is declared ahead of the keeper so that it also sees
    // what loading reports.
    test::TempDir dir;
    test::LogCapture log;
    FixedClock clock;
    Random random{7};
    SaveKeeper keeper;
};

TEST_F(SaveKeeperTest, FirstStartHasTheDefaultsAndWritesNothing)
{
    EXPECT_EQ(keeper.GetCoins(), 0);
    EXPECT_EQ(keeper.GetAttempts(), 0);
    EXPECT_FLOAT_EQ(keeper.GetBgmVolume(), 0.8f);
    EXPECT_FLOAT_EQ(keeper.GetSfxVolume(), 1.0f);
    EXPECT_FALSE(keeper.IsBgmMuted() || keeper.IsSfxMuted() || keeper.IsCoinGunUnlocked());
    EXPECT_TRUE(keeper.GetInventory().empty() && keeper.GetTopTen().empty() && keeper.GetKilledBy().empty());
    EXPECT_FALSE(keeper.GetPlayerName());
    EXPECT_FALSE(keeper.IsDailyRewardClaimed() || keeper.IsDailyRewardAdClaimed());
    EXPECT_EQ(keeper.GetAdsPlayed(), 0);
    EXPECT_FALSE(fs::exists(dir / "save.dat"));
    EXPECT_TRUE(log.Lines().empty());
}

// Which operations save the record before returning, and which leave the file alone.
TEST_F(SaveKeeperTest, WritingOperationsSaveAndTheOthersDoNot)
{
    const std::string rocket = "rocket";
    // A consume that finds nothing to take still counts as a writing operation, while name, volume
    // and mute changes stay in memory until something else saves.
    const struct
    {
        const char* name;
        std::function<void(SaveKeeper&)> operation;
        bool writes;
    } cases[] = {
        {"UpdateRecords",
         [&](SaveKeeper& k) {
             k.UpdateRecords(10, 2, {{"green_zombie", 1}}, &rocket, 500);
         },
         true},
        {"ModifyCoins", [](SaveKeeper& k) { k.ModifyCoins(-5); }, true},
        {"ConsumeItem of an item not owned", [](SaveKeeper& k) { k.ConsumeItem("boost_speed"); }, true},
        {"ModifyInventory", [](SaveKeeper& k) { k.ModifyInventory("boost_speed", 2); }, true},
        {"AdPlayed", [](SaveKeeper& k) { k.AdPlayed(); }, true},
        {"SetCoinGunUnlocked", [](SaveKeeper& k) { k.SetCoinGunUnlocked(); }, true},
        {"SetDailyRewardClaim", [](SaveKeeper& k) { k.SetDailyRewardClaim(); }, true},
        {"SetDailyRewardAdClaim", [](SaveKeeper& k) { k.SetDailyRewardAdClaim(); }, true},
        {"GenerateNewPlayerName", [](SaveKeeper& k) { k.GenerateNewPlayerName(); }, false},
        {"ChangeBgmVolume", [](SaveKeeper& k) { k.ChangeBgmVolume(0.1f); }, false},
        {"ChangeSfxVolume", [](SaveKeeper& k) { k.ChangeSfxVolume(0.2f); }, false},
        {"MuteBgm", [](SaveKeeper& k) { k.MuteBgm(true); }, false},
        {"MuteSfx", [](SaveKeeper& k) { k.MuteSfx(true); }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Use(test::FullRecord());
        // Use writes nothing, so a file found here is left from the previous case, whose flush has
        // already finished. Once it is removed, a save.dat seen below can only come from this
        // case's operation. Removing a missing file is not an error.
        fs::remove(dir / "save.dat");
        c.operation(keeper);
        ASSERT_TRUE(keeper.Flush());
        ASSERT_EQ(fs::exists(dir / "save.dat"), c.writes);
        if (c.writes)
        {
            EXPECT_EQ(test::ToInteropText(OnDisk()), test::ToInteropText(keeper.Data()));
        }
    }
}

// Saves are written in the background; loading reads the file only once the last one is in it.
TEST_F(SaveKeeperTest, LoadingRightAfterSavesSeesTheNewestRecord)
{
    Use(test::FullRecord());
    // Queues many saves without a flush between them, so that Load is likely to arrive while
    // writing is still going on. Reading too early would give a balance below the full 20 added
    // coins.
    for (int i = 0; i < 20; ++i)
        keeper.ModifyCoins(1);
    const std::string saved = test::ToInteropText(keeper.Data());
    keeper.ChangeBgmVolume(0.25f); // not saved: loading drops it
    keeper.Load();
    EXPECT_EQ(test::ToInteropText(keeper.Data()), saved);
}

TEST_F(SaveKeeperTest, AdvertCountsBelongToTheirDay)
{
    for (int i = 0; i < 3; ++i)
        keeper.AdPlayed();
    EXPECT_EQ(keeper.GetAdsPlayed(), 3);
    // The count drops to 0 by the date alone, before anything is written. The next advert then
    // starts the new day at 1 instead of continuing from 3 to 4.
    clock.Set(At(2024, 3, 6, 0, 1));
    EXPECT_EQ(keeper.GetAdsPlayed(), 0);
    keeper.AdPlayed();
    EXPECT_EQ(keeper.GetAdsPlayed(), 1);
    EXPECT_EQ(keeper.Data().AdsSeenTime.Date(), year(2024) / 3 / 6);
}

TEST_F(SaveKeeperTest, DailyRewardsFollowTheLocalDate)
{
    // 23:30 UTC is already the next day two hours east.
    clock.Set(At(2024, 3, 5, 23, 30));
    // 23:30 plus two hours is 01:30 on the 6th, so the claim must be stored under the 6th although
    // the UTC date is still the 5th.
    clock.SetOffset(hours(2));
    keeper.SetDailyRewardClaim();
    EXPECT_TRUE(keeper.IsDailyRewardClaimed());
    EXPECT_FALSE(keeper.IsDailyRewardAdClaimed());
    EXPECT_EQ(OnDisk().DailyRewardClaim.Date(), year(2024) / 3 / 6);
    EXPECT_EQ(OnDisk().DailyRewardClaim.Kind, DateKind::Local);
    clock.Set(At(2024, 3, 6, 22, 0)); // local midnight of the 7th
    EXPECT_FALSE(keeper.IsDailyRewardClaimed());

    // The next reward comes at the following local midnight, whatever the hour: 00:59, 09:59 and
    // 23:59 on 28 February all give the 29th, since 2024 is a leap year.
    for (int hour : {0, 9, 23})
    {
        clock.SetOffset(minutes(0));
        clock.Set(At(2024, 2, 28, hour, 59));
        EXPECT_EQ(keeper.GetNextDailyRewardTime(), local_days(year(2024) / 2 / 29)) << hour;
    }
}

TEST_F(SaveKeeperTest, TopTenKeepsTheTenFarthestInRankOrder)
{
    // The table is full from the start, with distances 1000, 900, and so on down to 100 at index
    // 9, so a new entry has to push out the tenth.
    SaveData ten;
    for (int i = 0; i < 10; ++i)
        ten.BestMileages->Add("Rob-" + std::to_string(i), 1000.0f - 100.0f * static_cast<float>(i));
    // Ranks count from 0. A tie goes to the earlier entry: 800 equals the one at index 2 and lands
    // at 3, while 100 equals the last one and stays out.
    const struct
    {
        const char* name;
        float distance;
        int rank; // -1: does not enter
    } cases[] = {
        {"farther than the tenth", 150.0f, 9},
        {"equal to the tenth", 100.0f, -1},
        {"equal to the third", 800.0f, 3},
        {"the farthest", 5000.0f, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Restores the same ten entries, so that one case's new entry cannot shift the ranks
        // expected by the next.
        Use(ten);
        keeper.GenerateNewPlayerName();
        const std::string name = *keeper.GetPlayerName();
        Run(c.distance);
        const auto& entries = keeper.GetTopTen().Entries();
        ASSERT_EQ(entries.size(), 10u);
        const auto at =
            std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == name; });
        EXPECT_EQ(at == entries.end() ? -1 : at - entries.begin(), c.rank);
        // With a strict comparison, equal neighbours still count as sorted, which the tie at 800
        // needs.
        EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(),
                                   [](const auto& a, const auto& b) { return a.second > b.second; }));
        EXPECT_EQ(test::ToInteropText(OnDisk()), test::ToInteropText(keeper.Data()));
    }
}

TEST_F(SaveKeeperTest, ASecondRunUnderOneDesignationRaisesTheBestButNotTheTopTen)
{
    keeper.GenerateNewPlayerName();
    // The top ten holds one entry per designation and keeps its first distance, 100, even when a
    // later run is farther. The best takes the larger value, 300, and the total distance takes the
    // sum, 400.
    Run(100.0f);
    Run(300.0f);
    ASSERT_EQ(keeper.GetTopTen().size(), 1u);
    EXPECT_FLOAT_EQ(keeper.GetTopTen().Entries()[0].second, 100.0f);
    EXPECT_FLOAT_EQ(keeper.GetBest("distance_traveled"), 300.0f);
    EXPECT_EQ(keeper.GetAttempts(), 2);
    EXPECT_FLOAT_EQ(keeper.GetDistance(), 400.0f);
}

TEST_F(SaveKeeperTest, RunEndsAddUpKillsBestsAndKillers)
{
    const std::string rocket = "rocket";
    // Totals add up while bests keep the larger single run: blue zombies give 2 + 3 = 5 in total
    // but a best of 3, and coins give 10 + 4 = 14 but a best of 10.
    Run(50.0f, 10, {{"green_zombie", 5}, {"blue_zombie", 2}}, &rocket);
    Run(20.0f, 4, {{"green_zombie", 5}, {"blue_zombie", 3}}, nullptr);
    EXPECT_EQ(keeper.GetEnemyKillsTotal("green_zombie"), 10);
    EXPECT_EQ(keeper.GetEnemyKillsTotal("blue_zombie"), 5);
    EXPECT_FLOAT_EQ(keeper.GetBest("kills_green_zombie"), 5.0f); // an equal count leaves it
    EXPECT_FLOAT_EQ(keeper.GetBest("kills_blue_zombie"), 3.0f);
    EXPECT_FLOAT_EQ(keeper.GetBest("coins_collected"), 10.0f);
    EXPECT_FLOAT_EQ(keeper.GetBest("distance_traveled"), 50.0f);
    EXPECT_EQ(keeper.GetKilledBy(), (IntTable{{"rocket", 1}})); // a null killer counts nothing
    EXPECT_EQ(keeper.GetAttempts(), 2);
    EXPECT_EQ(keeper.GetCoins(), 14);
    EXPECT_EQ(keeper.GetTotalPlayMilliSec(), 2000);
    // The first run had no designation yet: it got one for attempt 1.
    EXPECT_TRUE(keeper.GetPlayerName()->ends_with("-01"));
}

TEST_F(SaveKeeperTest, InventoryCountsAreUnbounded)
{
    // Consuming stops at zero, but ModifyInventory applies its change as given and can leave a
    // negative count. HasItem therefore has to test for more than zero, not for a nonzero count.
    keeper.ConsumeItem("boost_armor");
    EXPECT_EQ(keeper.InvItemCount("boost_armor"), 0);
    keeper.ModifyInventory("boost_armor", 1);
    EXPECT_TRUE(keeper.HasItem("boost_armor"));
    keeper.ConsumeItem("boost_armor");
    EXPECT_EQ(keeper.InvItemCount("boost_armor"), 0);
    keeper.ModifyInventory("boost_armor", -2);
    EXPECT_EQ(keeper.InvItemCount("boost_armor"), -2);
    EXPECT_FALSE(keeper.HasItem("boost_armor"));
}

// The balance is the format's 32-bit integer: whatever adds coins stops at its maximum (and a
// spend at its minimum) instead of wrapping round to the other end.
TEST_F(SaveKeeperTest, TheCoinBalanceSaturatesAtTheEndsOfItsField)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const struct
    {
        const char* how;
        int32_t start;
        std::function<void(SaveKeeper&)> add;
        int32_t expected;
    } cases[] = {
        {"a pack's coins", 2147480000, [](SaveKeeper& k) { k.ModifyCoins(20000); }, kMax},
        {"a run's coins", kMax - 5, [](SaveKeeper& k) { k.UpdateRecords(10.0f, 40, {}, nullptr, 1000); },
         kMax},
        {"a daily reward", kMax - 100, [](SaveKeeper& k) { k.ClaimDailyReward(false, 500, ""); }, kMax},
        {"a purchase credit", kMax - 1, [](SaveKeeper& k) { k.CreditPurchase("t-1", 1000); }, kMax},
        {"up to the maximum exactly", kMax - 500, [](SaveKeeper& k) { k.ModifyCoins(500); }, kMax},
        {"a spend at the minimum", kMin, [](SaveKeeper& k) { k.ModifyCoins(-1); }, kMin},
    };
    // Changes only the coins and keeps the rest of the current record, so the starting balance is
    // set without going through the additions under test.
    auto setCoins = [&](int32_t coins)
    {
        SaveData data = keeper.Data();
        data.Coins = coins;
        Use(data);
    };
    for (const auto& c : cases)
    {
        setCoins(c.start);
        ASSERT_EQ(keeper.GetCoins(), c.start) << c.how;
        c.add(keeper);
        EXPECT_EQ(keeper.GetCoins(), c.expected) << c.how;
        EXPECT_EQ(OnDisk().Coins, c.expected) << c.how;
    }
    setCoins(kMax - 10);
    // The limit is inclusive: from 10 below the maximum, 10 more coins fit and 11 do not.
    EXPECT_TRUE(keeper.CoinsFit(10));
    EXPECT_FALSE(keeper.CoinsFit(11));
}

TEST_F(SaveKeeperTest, ReceivedBytesReplaceTheRecordOnlyWhenTheyDecode)
{
    Use(test::FullRecord());
    const std::string before = test::ToInteropText(keeper.Data());
    // A failed decode must leave the old record whole, not half replaced, and report exactly one
    // error.
    EXPECT_FALSE(keeper.PutSaveDataBytes(std::vector<uint8_t>{0, 1, 2}));
    EXPECT_EQ(test::ToInteropText(keeper.Data()), before);
    EXPECT_EQ(log.Lines("error").size(), 1u);

    SaveData nulls = test::SampleRecords()[2].data;
    Use(nulls);
    // Whatever tables the received record lacks, the keeper must hold all five afterwards, because
    // its callers read them without a null check.
    EXPECT_TRUE(keeper.Data().EnemiesKilled && keeper.Data().Inventory && keeper.Data().Bests &&
                keeper.Data().BestMileages && keeper.Data().KilledBy);
    EXPECT_FALSE(fs::exists(dir / "save.dat"));
    // The bytes handed to the cloud are the file's.
    keeper.Save();
    ASSERT_TRUE(keeper.Flush());
    EXPECT_EQ(keeper.GetSaveDataBytes(), test::ReadFile(dir / "save.dat"));
}

// Uses no fixture, because the fixture's constructor already loads. Before Load the result is an
// empty optional; afterwards there are bytes even though the folder holds no save.
TEST(SaveKeeper, HasNoBytesBeforeLoading)
{
    test::TempDir dir;
    FixedClock clock;
    Random random;
    SaveKeeper keeper(dir.Path(), clock, random);
    EXPECT_FALSE(keeper.GetSaveDataBytes());
    keeper.Load();
    EXPECT_TRUE(keeper.GetSaveDataBytes());
}
} // namespace
} // namespace gm
