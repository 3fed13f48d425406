#pragma once

#include "platform/Math.h"

// The first stretch of the level: what streams in, from where, how far apart, and from which
// distance on (metres; five world units make a metre). Gaps are world units between one
// object's trailing edge and the next one's leading edge.
namespace gm::tuning::level
{
// Spawners stand just off the right edge of the view.
inline constexpr float kSpawnX = 21.0f;
// How far beyond the runner's recycle box the level's objects live. A spawner places an object
// up to its largest gap ahead of itself, which must still be inside: every gap stays below this.
inline constexpr float kRecycleMargin = 100.0f;

// Street props on the pavement, behind the action.
inline constexpr float kPropGapMin = 3.0f;
inline constexpr float kPropGapMax = 12.0f;
// Props are placed at most their largest gap past the spawner, which stands a unit outside the
// recycle box: this margin keeps them from the right and lets them go soon after they leave the
// view on the left. With the common margin they lived a hundred units too long, the pool ran
// dry and props came whenever a copy came free, whatever the gaps said.
inline constexpr float kPropRecycleMargin = kPropGapMax + 2.0f;
// Copies of each prop: enough for a street of the shortest gaps between the spawner and the
// far side of the recycle margin (about 70 units at 3.7 units a prop), in the ratio 4 : 2 : 3.
inline constexpr int kStreetLampCopies = 8;
inline constexpr int kCarWreckCopies = 4;
inline constexpr int kTrashBinCopies = 6;

// Coin rows, at the road or in the air.
inline constexpr float kCoinGapMin = 14.0f;
inline constexpr float kCoinGapMax = 32.0f;
inline constexpr float kCoinRowLowY = 1.0f;  // above the road
inline constexpr float kCoinRowHighY = 5.5f; // above the road

// Health, anti-virus and weapon pickups, in the air.
inline constexpr float kPickupGapMin = 55.0f;
inline constexpr float kPickupGapMax = 95.0f;
inline constexpr float kPickupLowY = 1.5f;
inline constexpr float kPickupHighY = 7.0f;
inline constexpr int kWeaponsFrom = 80;
// The points chip lies among the street props (one in about nineteen), the speed bolt comes
// with the pickups.
inline constexpr int kPointsChipsFrom = 20;
inline constexpr int kPointsChipCopies = 1;
inline constexpr int kSpeedBonusFrom = 150;

// Zombies come in three waves, each denser than the last; blue ones join after a while.
struct Wave
{
    const char* name;
    int fromMetres;  // switched on here
    int untilMetres; // switched off here (0: never)
    float gapMin;    // units between zombies
    float gapMax;
    int greenCopies;
    int blueCopies;
    int blueFromMetres;
};
inline constexpr Wave kWaves[] = {
    {"ZombiesEasy", 0, 320, 28.0f, 50.0f, 5, 3, 60},
    {"ZombiesMedium", 300, 720, 14.0f, 30.0f, 6, 5, 300},
    {"ZombiesHard", 700, 0, 8.0f, 20.0f, 8, 7, 700},
};
// Seconds of quiet at the start of a run.
inline constexpr float kFirstZombieDelay = 4.0f;
} // namespace gm::tuning::level
