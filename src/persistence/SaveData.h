#pragma once

#include "persistence/OrderedTable.h"
#include "persistence/SaveDate.h"

#include <cstdint>
#include <optional>
#include <string>

namespace gm
{
using IntTable = OrderedTable<int32_t>;
using FloatTable = OrderedTable<float>;

// Everything that outlives a run. The members keep the names and the order they have in the save
// file; a table may be missing (null) in a stored record, and is created empty after reading.
struct SaveData
{
    std::optional<std::string> CurrentPlayerName;
    int32_t Attempts = 0;
    int32_t Coins = 0;
    float DistanceTraveled = 0.0f;
    std::optional<IntTable> EnemiesKilled = IntTable{};
    std::optional<IntTable> Inventory = IntTable{};
    SaveDate DailyRewardClaim;
    SaveDate DailyRewardAdClaim;
    std::optional<FloatTable> Bests = FloatTable{};
    std::optional<FloatTable> BestMileages = FloatTable{};
    std::optional<IntTable> KilledBy = IntTable{};
    int32_t AdsSeen = 0;
    SaveDate AdsSeenTime;
    bool CoinGunUnlocked = false;
    float VolumeBGM = 0.8f;
    float VolumeSFX = 1.0f;
    bool MutedBGM = false;
    bool MutedSFX = false;
    int32_t PlayDurationMilli = 0;

    void CreateMissingTables();

    bool operator==(const SaveData&) const = default;
};
} // namespace gm
