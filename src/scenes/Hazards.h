#pragma once

namespace gm
{
class Scene;

// Adds what comes at the robot besides zombies: barricades on the road, security drones in the
// air, rockets behind their warnings, and every so many metres a mini boss, each from its
// distance on (tuning in HazardTuning.h). The pools are filled here, before the run starts.
void AddHazards(Scene& scene);
} // namespace gm
