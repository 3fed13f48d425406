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
} // namespace gm::tuning
