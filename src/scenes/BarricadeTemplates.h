#pragma once

namespace gm
{
struct Template;

// The barricades of the game scene (tuning in HazardTuning.h). Each stands on the road, its
// origin at its foot.
namespace hazards
{
// A laser fence from the road up to a little above a running robot's head.
const Template& LaserFence();
// A laser gate hanging high above the road: run under it or fly over it.
const Template& LaserGate();
const Template& Spikes();
// Fly over it or shoot it down; crashing through hurts.
const Template& Wall();
// A shark fin in floodwater: touching it sets it off in an explosion that hurts nobody.
const Template& Watershark();
} // namespace hazards
} // namespace gm
