#pragma once

namespace gm
{
class Scene;
struct Template;

// Security drones and rockets of the game scene (tuning in HazardTuning.h).
namespace hazards
{
// A drone that only fires; one that also blows itself up beside the hero (tinted red).
const Template& Drone();
const Template& KamikazeDrone();
// Three drones in a wedge, released by the mini boss: they keep flying while the fight
// halts the world.
const Template& DroneGroup();
// The drones' shot.
const Template& DroneBullet();
const Template& Rocket();

// Enemy shots stop on anything they touch but the hero's bullets, so they fly on a layer of
// their own that passes through enemies and through bullets; this sets that up for a scene.
inline constexpr int kEnemyShotLayer = 2;
void LetEnemyShotsThrough(Scene& scene);
} // namespace hazards
} // namespace gm
