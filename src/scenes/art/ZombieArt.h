#pragma once

namespace gm
{
class SkeletonData;
}

namespace gm::art
{
// The zombies: one skeleton, 1.8 units tall, facing left (towards the hero), origin between
// the feet. Skins "Green" (the vomiting one) and "Blue" (the grabbing, head-throwing one).
// Animations: "Walk" (loop), "Attack" (green: vomit, blue: grab), "SpecialAttack" (green:
// lunge, blue: head toss, the head flying ahead), "GrabMissed" (4 s: it reaches, then
// stumbles and falls from 3 s on), "Death".
const SkeletonData& ZombieSkeleton();
} // namespace gm::art
