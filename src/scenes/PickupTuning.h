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

namespace weaponPickup
{
inline constexpr float kRadius = 0.5f;
} // namespace weaponPickup
} // namespace gm::tuning
