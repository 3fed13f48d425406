#pragma once

#include "platform/Math.h"

// Drones, rockets, barricades and the mini boss of the game scene, and where they stream in.
// Speeds are MovingObject speeds (10 keeps pace with the world); health is in bullet damage (a
// tier-1 pistol round does 1, every 0.4 s); distances are metres of the run (five units each).
namespace gm::tuning
{
// Floats in at head height and fires every chance it takes.
namespace drone
{
inline constexpr float kRadius = 0.5f;
inline constexpr float kTotalHealth = 2.0f;
inline constexpr float kDeathTimeBonus = 2.0f;
inline constexpr float kSpeed = 13.0f;
inline constexpr float kFireInterval = 1.8f;
inline constexpr float kFirePossibility = 0.5f;
inline constexpr float kBulletDamage = 5.0f;
inline constexpr float kBulletSpeed = 12.0f;
inline constexpr float kBulletLifetime = 3.0f;
// The self-destructing kind: blows up this close (warning at twice the distance), hurting up to
// kBlastDamage.
inline constexpr float kBlastRange = 1.6f;
inline constexpr float kBlastDamage = 20.0f;
} // namespace drone

// Hangs behind its warning for kFlyDelay, then streaks in.
namespace rocket
{
inline const Vec2 kColliderSize{1.5f, 0.45f};
inline constexpr float kTotalHealth = 1.5f;
inline constexpr float kDeathTimeBonus = 1.0f;
inline constexpr float kSpeed = 34.0f;
inline constexpr float kExplodeDamage = 22.0f;
inline constexpr float kFlyDelay = 5.0f;
inline constexpr float kWarningDuration = 4.5f;
// Pixels of a 1920-wide screen: the sign stays in view however the camera zooms.
inline constexpr float kWarningPaddingRight = 150.0f;
// Placed this far past the spawner, so it is off screen while it hangs.
inline constexpr float kHangX = 6.0f;
} // namespace rocket

namespace barricade
{
// Laser fences: a post on the road and one above it, a beam between that burns while touched.
inline constexpr float kLaserHealth = 6.0f;
inline constexpr float kLaserDamagePerSecond = 45.0f;
inline constexpr float kLaserLowHeight = 3.2f;
inline constexpr float kLaserHighHeight = 5.2f;
// Spikes: a strip on the road that stabs once per touch.
inline constexpr float kSpikeHealth = 4.0f;
inline constexpr float kSpikeDamage = 14.0f;
// Walls: crashing through one hurts once. Not solid: at the run's speed a solid wall would
// shove the robot out of the world before it could react.
inline constexpr float kWallHealth = 10.0f;
inline constexpr float kWallDamage = 16.0f;
} // namespace barricade

// Swims toward the hero a little faster than the world carries it.
namespace watershark
{
inline constexpr float kSpeed = 12.0f;
inline const Vec2 kTriggerSize{1.2f, 1.0f};
inline const Vec2 kSpriteSize{2.0f, 1.25f};
} // namespace watershark

namespace boss
{
inline constexpr float kTotalHealth = 20.0f;
inline constexpr float kDeathTimeBonus = 20.0f;
// It walks in a little faster than the world and stops this far from the hero.
inline constexpr float kSpeed = 12.0f;
inline constexpr float kStopDistance = 13.0f;
inline constexpr float kAttackIntervalMin = 2.0f;
inline constexpr float kAttackIntervalMax = 3.6f;
// Per stomp tick (every 0.2 s of the shock wave) on a grounded hero.
inline constexpr float kStompDamage = 3.0f;
inline constexpr float kStompSeconds = 2.0f;
inline constexpr float kLaserDamage = 14.0f;
inline constexpr float kShotSpeed = 16.0f;
inline constexpr float kShotLifetime = 3.0f;
inline constexpr Vec2 kColliderSize{2.4f, 4.4f};
} // namespace boss

// Where they come from in the run.
namespace hazards
{
inline constexpr float kSpawnX = 21.0f;
// Spawns land well past the right edge, so copies are recycled only this far outside the
// runner's recycle box.
inline constexpr float kRecycleMargin = 100.0f;
// Barricades, on the road, from this distance on.
inline constexpr int kBarricadesFrom = 40;
// Watersharks, on the road among the barricades, from this distance on.
inline constexpr int kWatersharksFrom = 120;
inline constexpr float kGroundGapMin = 45.0f;
inline constexpr float kGroundGapMax = 90.0f;
// Drones and rockets, in the air.
inline constexpr int kDronesFrom = 90;
inline constexpr int kKamikazesFrom = 160;
inline constexpr int kRocketsFrom = 140;
inline constexpr float kAirGapMin = 38.0f;
inline constexpr float kAirGapMax = 80.0f;
// Seconds between rockets.
inline constexpr float kRocketGapMin = 9.0f;
inline constexpr float kRocketGapMax = 18.0f;
inline constexpr float kAirLowY = 1.5f;  // above the road
inline constexpr float kAirHighY = 8.0f; // above the road
// A mini boss every so many metres: the first once the opening stretch is behind.
inline constexpr float kMiniBossEvery = 300.0f;
} // namespace hazards
} // namespace gm::tuning
