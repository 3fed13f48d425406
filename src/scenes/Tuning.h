#pragma once

#include "platform/Math.h"

// The game scene's layout in world units (one metre is five units). The camera shows
// about 32 x 18 units around the origin.
namespace gm::tuning
{
inline constexpr float kGroundY = -6.0f;
inline const Vec3 kHeroStart{-9.0f, kGroundY + 1.0f, 0.0f};
// Scrolling objects are recycled once they leave this box (grown by their own margin).
inline const Bounds kRecycleBounds{Vec3(0.0f, 0.0f, 0.0f), Vec3(20.0f, 14.0f, 10.0f)};
// The hero dies when it leaves this box.
inline const Bounds kDeathBounds{Vec3(0.0f, 0.0f, 0.0f), Vec3(20.0f, 12.0f, 10.0f)};
// The hero can fly no higher than this (a ceiling below the HUD's top bar).
inline constexpr float kCeilingY = 7.0f;

// The runner camera: 18 units tall on the road, 20 at its widest; its lower edge stays on the
// road as it zooms out, and it rises a little behind a climbing hero.
namespace camera
{
inline constexpr float kMinimumSize = 9.0f;
inline constexpr float kMaximumSize = 10.0f;
inline const Vec3 kMinimumZoom{0.0f, 5.2f, -10.0f};
inline const Vec3 kMaximumZoom{0.0f, 5.2f, -10.0f};
inline constexpr float kSpeed = 2.0f;
inline const Vec2 kBottomLeft{-40.0f, -9.0f};
inline const Vec2 kTopRight{40.0f, 21.0f};
} // namespace camera

// The hero's body and feel. Forces are given per second of holding: each frame adds the force
// times the frame time, which the next physics step applies.
namespace hero
{
inline constexpr float kMass = 1.0f;
inline constexpr float kGravityScale = 3.0f;
inline const Vec2 kColliderSize{0.7f, 1.6f};
inline constexpr float kTotalHealth = 100.0f;
inline constexpr float kImpulseForce = 2800.0f;
inline constexpr float kGlideUpForce = 900.0f;
inline constexpr float kGlideSeconds = 0.5f;
inline constexpr float kUpSpeedCap = 10.0f;
inline constexpr float kAimSwipeSpeed = 6.0f;
inline const Vec3 kShoulder{0.08f, 0.32f, 0.0f};
inline constexpr float kGunLength = 0.75f;
inline constexpr float kAimDistance = 4.0f;
inline constexpr float kAimLimit = 3.0f;
inline const Vec3 kJetFlame{-0.37f, -0.15f, 0.0f};
inline constexpr float kAppearSeconds = 1.0f;
inline const Vec2 kHealthBarSize{1.0f, 0.18f};
inline constexpr float kHealthBarGround = 1.25f;
inline constexpr float kHealthBarFly = 1.35f;
inline const Vec3 kInfectionStart{0.0f, -0.8f, 0.0f};
inline const Vec3 kInfectionEnd{0.0f, 0.55f, 0.0f};
} // namespace hero
} // namespace gm::tuning
