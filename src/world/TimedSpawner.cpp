#include "world/TimedSpawner.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace gm
{
void TimedSpawner::Start()
{
    FindPooler();
    _timeUntilNextSpawn = RandomDuration();
}

float TimedSpawner::RandomDuration()
{
    return GetEngine().GetRandom().Range(MinSpawnTime, MaxSpawnTime);
}

void TimedSpawner::Update()
{
    // Outside a run the clock stands still.
    if (!MaySpawnInRunState(false))
        return;
    // Tested before this frame's time is added: with an interval of 1 s and frames of 0.25 s, the
    // sixth frame spawns, at 1.25, since 1.0 is not yet greater.
    if (_timeSinceLastSpawn > _timeUntilNextSpawn)
        TimeSpawn();
    _timeSinceLastSpawn += GetTime().DeltaTime();
}

void TimedSpawner::TimeSpawn()
{
    Random& random = GetEngine().GetRandom();
    // One draw per statement, z first: the order the seeded games were first recorded with.
    const float z = random.Range(MinPosition.z, MaxPosition.z);
    const float y = random.Range(MinPosition.y, MaxPosition.y);
    const float x = random.Range(MinPosition.x, MaxPosition.x);
    const Vec3 offset(x, y, z);
    Spawn(GetTransform().Position() + offset, true);
    _timeUntilNextSpawn = RandomDuration();
    _timeSinceLastSpawn = 0.0f;
}
} // namespace gm
