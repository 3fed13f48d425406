#pragma once

namespace gm
{
class Scene;

// Adds the first stretch of the level to the game scene: street props, coin rows, health,
// anti-virus and weapon pickups, and three waves of green and blue zombies that grow denser
// with distance (tuning in LevelTuning.h), plus the tally of what was spawned and taken. The
// pools are filled here, before the run starts.
void AddLevel(Scene& scene);
} // namespace gm
