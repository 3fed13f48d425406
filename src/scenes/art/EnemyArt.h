#pragma once

#include "platform/render/Sprite.h"

namespace gm
{
class SkeletonData;
}

namespace gm::art
{
// The security drone, 1.1 units across, facing left, origin at its centre.
// Animations: "Fly" (loop), "Attack" (its eye flares), "Death" (it spins and drops).
const SkeletonData& DroneSkeleton();

// The mini boss: a walker 4.6 units tall, facing left, origin between its feet.
// Animations: "Walk" and "Idle" (loops), "Laser" ("LaserStart" event), "DroneSpawn"
// ("DroneSpawn" event), "Stomp" ("Stomp" event when the foot lands), "Death" ("DeathEnd"
// event at its end). Bones "gun" (the turning cannon) and "muzzle" mark where shots leave.
const SkeletonData& MiniBossSkeleton();

// The rocket flying left (1.6 × 0.5 units), its exhaust flame (pivot at the nozzle), and the
// warning sign shown before it comes.
Sprite RocketSprite();
Sprite RocketFlameSprite();
Sprite RocketWarningSprite();
// A shark fin cutting through floodwater on the road (2 × 1.25 units), origin at the middle of
// its bottom edge.
Sprite WatersharkSprite();
// The boss's laser shot (pivot at its tail, pointing right).
Sprite LaserShotSprite();
// The hero's bullet (pointing right) and a hit spark.
Sprite BulletSprite();
Sprite SparkSprite();
} // namespace gm::art
