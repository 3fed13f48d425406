#pragma once

namespace gm
{
struct Template;

// The pooled effects of drones, rockets, barricades and the mini boss, made once.
namespace hazardfx
{
// A burst of fire and smoke, about 2.5 units across; the boss's uses a bigger one.
const Template& Explosion();
const Template& BigExplosion();
// Sparks where a shot or the beam strikes.
const Template& HitSparks();
// Debris of a broken barricade.
const Template& Debris();
// The rocket's warning sign at the right edge (a blinking sign, shown for the given time).
const Template& RocketWarning();
} // namespace hazardfx
} // namespace gm
