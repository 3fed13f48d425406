#pragma once

#include "platform/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gm
{
class AudioClip;
struct Template;

// One weapon at one tier, as the catalogue defines it.
struct WeaponSettings
{
    std::string HeroSkinName;
    std::string RunAnimationName;
    std::string JumpAnimationName;
    std::string FlyAnimationName;
    float BulletDamage = 1.0f;
    // Muzzle offset from the gun point, in the gun point's local frame.
    Vec3 GunPointOffset{0.0f};
    const Template* BulletTemplate = nullptr;
    // Seconds between the end of one burst and the next.
    float AutoFireGapTime = 0.0f;
    int32_t BurstProjectileAmount = 1;
    float BurstGapTime = 0.0f;
    // Degrees between the projectiles of one shot.
    float ProjectileGapAngle = 10.0f;
    int32_t ProjectileAmount = 1;
    bool IsLaser = false;
    const Template* LaserLineRenderer = nullptr;
    // Damage per second of the beam.
    float LaserDamage = 1.0f;
    std::vector<const AudioClip*> FireSounds;
    // Saved coins paid per shot; 0 is free.
    int32_t CostPerShot = 0;
};
} // namespace gm
