/*
 * Builds save records whose values aim at particular branches of an encoding, such as absent
 * against empty tables, non-ASCII text, extreme numbers and repeated strings. FullRecord gives a
 * densely filled base, and SampleRecords pairs each record with a name that tests print on
 * failure. Most cases start from a default record and set only the members they are about, so a
 * failure points at those.
 */
#pragma once

// Records that exercise every member of the save: used by the codec tests, the interop tests and
// the benchmark. Header-only so the benchmark can share them.

#include "persistence/SaveData.h"

#include <chrono>
#include <limits>
#include <string>
#include <vector>

namespace gm::test
{
// Chrono's slashes build a year_month_day without checking it, so callers have to pass days that
// exist.
inline SaveDate Day(int y, unsigned m, unsigned d, DateKind kind)
{
    return SaveDate::AtMidnight(std::chrono::year(y) / m / d, kind);
}

// Ten top-ten entries and every table filled, as after many runs; the designation of the current
// robot is also a top-ten key, as it is after its run.
inline SaveData FullRecord()
{
    SaveData d;
    d.CurrentPlayerName = "CurObo-57";
    d.Attempts = 57;
    d.Coins = 12'345;
    d.DistanceTraveled = 48'211.75f;
    d.EnemiesKilled =
        IntTable{{"green_zombie", 812}, {"blue_zombie", 640}, {"security_drone", 133}, {"mini_boss", 9}};
    // The zero for "boost_time" is a real entry and must not be dropped as if the key were
    // missing.
    d.Inventory = IntTable{{"boost_speed", 3},  {"boost_armor", 1},  {"boost_health", 2},  {"boost_time", 0},
                           {"boost_revive", 4}, {"weapon_laser", 1}, {"weapon_shotgun", 1}};
    d.DailyRewardClaim = Day(2024, 3, 5, DateKind::Local);
    d.DailyRewardAdClaim = Day(2024, 3, 4, DateKind::Local);
    d.Bests =
        FloatTable{{"kills_green_zombie", 41}, {"kills_blue_zombie", 33},      {"kills_security_drone", 12},
                   {"kills_mini_boss", 1},     {"distance_traveled", 2310.5f}, {"coins_collected", 388}};
    // Distances fall from 2310.5 to 12.25, with two tied at 1500, so a reordering of equals shows
    // up in a text comparison.
    d.BestMileages = FloatTable{{"SecRob-12", 2310.5f}, {"CurObo-57", 2011.25f}, {"UriRob-33", 1984.0f},
                                {"RitObo-41", 1500.0f}, {"EcuBot-07", 1500.0f},  {"TyRob-22", 999.9f},
                                {"ItyObo-19", 640.0f},  {"CurRob-02", 512.5f},   {"SecBot-45", 100.0f},
                                {"RitRob-50", 12.25f}};
    // The counts add up to 57, matching Attempts.
    d.KilledBy = IntTable{{"green_zombie", 20}, {"blue_zombie", 15}, {"rocket", 8}, {"security_laser", 6},
                          {"infection", 5},     {"barricade", 2},    {"none", 1}};
    d.AdsSeen = 2;
    d.AdsSeenTime = Day(2024, 3, 5, DateKind::Local);
    d.CoinGunUnlocked = true;
    d.VolumeBGM = 0.35f;
    d.VolumeSFX = 0.9f;
    d.MutedBGM = true;
    d.PlayDurationMilli = 7'654'321;
    return d;
}

struct NamedRecord
{
    const char* name;
    SaveData data;
};

// The cases every codec and interop test walks through.
inline std::vector<NamedRecord> SampleRecords()
{
    // Add new cases at the end: a codec test picks the record at index 2 by position.
    std::vector<NamedRecord> cases;
    cases.push_back({"new record", SaveData{}});
    cases.push_back({"full record", FullRecord()});

    // reset() makes a table absent, which is a different state from a table with no entries.
    SaveData nulls;
    nulls.EnemiesKilled.reset();
    nulls.Inventory.reset();
    nulls.Bests.reset();
    nulls.BestMileages.reset();
    nulls.KilledBy.reset();
    cases.push_back({"null name and null tables", nulls});

    SaveData mixed = FullRecord();
    mixed.CurrentPlayerName.reset();
    mixed.Inventory.reset();
    mixed.Bests = FloatTable{};
    mixed.KilledBy = IntTable{};
    cases.push_back({"some tables null, some empty", mixed});

    SaveData text;
    // Mixes characters of one to four UTF-8 bytes, so byte length and character count differ. The
    // same text is also a key below, next to an empty key.
    text.CurrentPlayerName = "Šéç-Röb-07 機器人 🤖";
    text.BestMileages = FloatTable{{"Šéç-Röb-07 機器人 🤖", 10.0f}, {"", 5.0f}, {"Ωmega-99", 1.0f}};
    text.Inventory = IntTable{{"ключ", 1}, {"clé", -3}};
    cases.push_back({"non-ASCII designations and keys", text});

    SaveData edges;
    edges.Attempts = std::numeric_limits<int32_t>::max();
    edges.Coins = std::numeric_limits<int32_t>::min();
    edges.DistanceTraveled = 3.4e38f;
    edges.VolumeBGM = 0.0f;
    // Equal to 0.0f under ==, so only a comparison of the bits notices a lost sign.
    edges.VolumeSFX = -0.0f;
    // These reach both ends of the float range: denorm_min has the bits 00000001 and infinity
    // 7f800000.
    edges.Bests = FloatTable{{"distance_traveled", -12.5f},
                             {"max", std::numeric_limits<float>::max()},
                             {"tiny", std::numeric_limits<float>::denorm_min()},
                             {"neg_large", -1.0e30f},
                             {"inf", std::numeric_limits<float>::infinity()}};
    edges.PlayDurationMilli = -1;
    cases.push_back({"integer and float edge values", edges});

    SaveData dates;
    dates.DailyRewardClaim = Day(2024, 2, 29, DateKind::Local);
    dates.DailyRewardAdClaim = Day(1999, 12, 31, DateKind::Utc);
    dates.AdsSeenTime = Day(9999, 12, 31, DateKind::Unspecified);
    cases.push_back({"dates of the three kinds", dates});

    SaveData timed;
    timed.DailyRewardClaim = SaveDate{SaveDate::kMaxTicks, DateKind::Utc};
    // The extra ticks move the value off midnight, where the dates made by Day sit.
    timed.AdsSeenTime = SaveDate{Day(2020, 6, 1, DateKind::Local).Ticks + 123'456'789, DateKind::Local};
    cases.push_back({"dates with a time of day", timed});

    SaveData shared;
    // Two strings recur as name and keys, in different orders, so a codec that stores a repeat as
    // a reference must resolve it to the right text.
    shared.CurrentPlayerName = "green_zombie";
    shared.EnemiesKilled = IntTable{{"green_zombie", 1}, {"rocket", 2}};
    shared.Bests = FloatTable{{"rocket", 1.0f}, {"green_zombie", 2.0f}};
    shared.KilledBy = IntTable{{"rocket", 3}, {"green_zombie", 4}};
    cases.push_back({"strings shared across tables", shared});

    // The default record already has its tables, so `->` is valid here. Values run from 0 to 273.
    SaveData big;
    for (int i = 0; i < 40; ++i)
        big.Inventory->Add("item_" + std::to_string(i), i * 7);
    cases.push_back({"a table past several bucket sizes", big});
    return cases;
}
} // namespace gm::test
