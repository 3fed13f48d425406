#pragma once

namespace gm
{
struct Template;

// The zombies of the game scene (tuning in ZombieTuning.h): a pooled, scrolling enemy on the
// "Enemies" layer with its skeleton, sounds and effects. The green one carries its vomit
// stream, its burst and its splat; the blue one its grab anchor and its thrown head.
const Template& GreenZombieTemplate();
const Template& BlueZombieTemplate();
// The spark a bullet strikes from a zombie.
const Template& ZombieHitTemplate();
} // namespace gm
