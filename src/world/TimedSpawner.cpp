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
    if (_timeSinceLastSpawn > _timeUntilNextSpawn)
        TimeSpawn();
    _timeSinceLastSpawn += GetTime().DeltaTime();
}

void TimedSpawner::TimeSpawn()
{
    Random& random = GetEngine().GetRandom();
    const Vec3 offset(random.Range(MinPosition.x, MaxPosition.x), random.Range(MinPosition.y, MaxPosition.y),
                      random.Range(MinPosition.z, MaxPosition.z));
    Spawn(GetTransform().Position() + offset, true);
    _timeUntilNextSpawn = RandomDuration();
    _timeSinceLastSpawn = 0.0f;
}
} // namespace gm
