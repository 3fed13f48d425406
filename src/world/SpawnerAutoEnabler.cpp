/*
 * Collects the spawners in Awake, switches them off in Start, and switches them on again from a
 * routine or from FixedUpdate, depending on the delay type.
 */
#include "world/SpawnerAutoEnabler.h"

#include "platform/core/GameObject.h"
#include "run/LevelManager.h"
#include "world/Spawner.h"

namespace gm
{
void SpawnerAutoEnabler::Awake()
{
    _spawners.clear();
    GetGameObject().GetComponents<Spawner>(_spawners);
}

void SpawnerAutoEnabler::SetSpawnersEnabled(bool enabled)
{
    // Components live as long as their object, which is ours: the pointers stay good.
    for (Spawner* spawner : _spawners)
        spawner->SetEnabled(enabled);
}

void SpawnerAutoEnabler::Start()
{
    SetSpawnersEnabled(false);
    if (DelayType == Type::TimeSeconds)
        StartRoutine(EnableAfterSeconds(DelayAmount));
}

Routine SpawnerAutoEnabler::EnableAfterSeconds(float sec)
{
    co_await WaitForSeconds(sec);
    SetSpawnersEnabled(true);
    _enabled = true;
}

void SpawnerAutoEnabler::FixedUpdate()
{
    // After the one switch-on this returns early, so spawners that something else turns off later
    // are not turned on again.
    if (DelayType != Type::Distance || _enabled)
        return;
    const LevelManager* level = LevelManager::Registered();
    if (level && level->DistanceTraveled >= DelayAmount)
    {
        SetSpawnersEnabled(true);
        _enabled = true;
    }
}
} // namespace gm
