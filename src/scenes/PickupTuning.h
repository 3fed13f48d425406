#pragma once

#include "platform/Math.h"

// The pickups of the game scene.
namespace gm::tuning
{
namespace coin
{
inline constexpr int kScore = 1;
inline constexpr float kRadius = 0.35f;
// Coins in a row and the space between their centres.
inline constexpr int kRowLength = 6;
inline constexpr float kSpacing = 1.1f;
} // namespace coin

namespace healthPickup
{
inline constexpr float kHealth = 30.0f;
inline constexpr float kRadius = 0.45f;
} // namespace healthPickup

namespace antiVirusPickup
{
// Seconds given back to the infection timer.
inline constexpr float kTime = 15.0f;
inline constexpr float kRadius = 0.45f;
} // namespace antiVirusPickup

// Points, not coins: on the pavement among the street props now and then.
namespace pointsChip
{
inline constexpr int kPoints = 10;
inline constexpr float kRadius = 0.4f;
// Its middle above the pavement (its picture is drawn to match).
inline constexpr float kHeight = 0.675f;
} // namespace pointsChip

// Twice the speed for five seconds: metres for free, and less time to dodge.
namespace speedBonus
{
inline constexpr float kFactor = 2.0f;
inline constexpr float kSeconds = 5.0f;
inline constexpr float kRadius = 0.45f;
} // namespace speedBonus

namespace weaponPickup
{
inline constexpr float kRadius = 0.5f;
} // namespace weaponPickup
} // namespace gm::tuning
