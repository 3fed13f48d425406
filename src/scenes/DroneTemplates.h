#pragma once

namespace gm
{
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
} // namespace hazards
} // namespace gm
