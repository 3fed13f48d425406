#pragma once

#include "platform/Math.h"

// The zombies of the game scene. Speeds are MovingObject speeds: 10 keeps pace with the world,
// so a zombie at 13 walks toward the hero at 0.3 × the runner's speed. Health is in bullet
// damage (a tier-1 pistol round does 1, every 0.4 s).
namespace gm::tuning
{
namespace zombie
{
inline const Vec2 kColliderSize{0.8f, 1.7f};
inline const Vec2 kColliderOffset{0.0f, 0.85f};
inline constexpr float kStationarySpeed = 10.0f;
inline constexpr float kMinSecondsBetweenMoans = 3.0f;
inline constexpr float kMaxSecondsBetweenMoans = 7.0f;
} // namespace zombie

// Vomits a stream (each particle touching the hero hurts) or lunges.
namespace greenZombie
{
inline constexpr float kTotalHealth = 3.0f;
inline constexpr float kDeathTimeBonus = 2.0f;
inline constexpr float kSpeed = 13.0f;
// The vomit reaches about this far.
inline constexpr float kAttackRange = 4.5f;
inline constexpr float kDamagePerDrop = 1.5f;
inline constexpr float kLungeDamage = 12.0f;
inline constexpr float kAttackIntervalMin = 1.5f;
inline constexpr float kAttackIntervalMax = 3.0f;
} // namespace greenZombie

// Grabs and clings, or throws its head.
namespace blueZombie
{
inline constexpr float kTotalHealth = 4.0f;
inline constexpr float kDeathTimeBonus = 3.0f;
inline constexpr float kSpeed = 12.0f;
// The grab: the hero must be this close.
inline constexpr float kAttackRange = 2.0f;
inline constexpr float kHeadDamage = 15.0f;
inline constexpr float kHeadTossRange = 4.5f;
inline constexpr float kAttackIntervalMin = 0.5f;
inline constexpr float kAttackIntervalMax = 2.0f;
// Where its hands meet the hero's grab point, from its feet.
inline const Vec3 kGrabAnchor{-0.45f, 1.2f, 0.0f};
} // namespace blueZombie
} // namespace gm::tuning
