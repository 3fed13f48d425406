#pragma once

namespace gm
{
struct Template;

// The mini boss of the game scene (tuning in HazardTuning.h): a walker 4.6 units tall, origin
// between its feet, with its health bar, aiming cannon, drone hatch, shock wave and music.
namespace hazards
{
const Template& MiniBoss();
// The cannon's shot.
const Template& BossShot();
} // namespace hazards
} // namespace gm
