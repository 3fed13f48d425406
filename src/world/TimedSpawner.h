#pragma once

#include "world/Spawner.h"

namespace gm
{
// Drops objects at random intervals (uniform between MinSpawnTime and MaxSpawnTime) at a
// random point of a box around itself. The interval restarts even when the pool gave nothing.
class TimedSpawner : public Spawner
{
public:
    float MinSpawnTime = 0.5f;
    float MaxSpawnTime = 2.0f;
    // Offsets from the spawner's position, per axis.
    Vec3 MinPosition{0.0f};
    Vec3 MaxPosition{0.0f};

    void Start() override;
    void Update() override;

    virtual void TimeSpawn();
    virtual float RandomDuration();

private:
    float _timeUntilNextSpawn = 0.0f;
    float _timeSinceLastSpawn = 0.0f;
};
} // namespace gm
