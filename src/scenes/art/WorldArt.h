#pragma once

#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace gm::art
{
// Barricades. The laser emitter post (0.5 × 1.2 units, pivot at its foot; the beam leaves
// from 0.95 up) and the colours of its beam; the spike strip (2 × 0.6, pivot at the bottom
// centre); the wall (1.2 × 3, pivot at the bottom centre).
Sprite LaserEmitterSprite();
inline constexpr Color kLaserBeamCore = Color::Hex(0xffd8de);
inline constexpr Color kLaserBeamGlow = Color::Hex(0xff2a4f, 0.55f);
Sprite SpikeSprite();
Sprite WallSprite();

// Pickups, about 0.8 units across, pivot at the centre. Weapon tiers are 1 to 3.
Sprite CoinSprite();
Sprite HealthSprite();
Sprite AntiVirusSprite();
Sprite WeaponPickupSprite(int tier);
// The simple pickables: the points chip (its middle 0.675 units above its origin) and the
// speed bolt.
Sprite PointsChipSprite();
Sprite SpeedBonusSprite();
} // namespace gm::art
