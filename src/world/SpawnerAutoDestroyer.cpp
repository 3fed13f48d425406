/*
 * Retires a spawner in two stages: first its spawners go off, then a flag lets FixedUpdate destroy
 * the pool's copies. Time mode sets both stages off from routines, distance mode from FixedUpdate
 * itself.
 */
#include "world/SpawnerAutoDestroyer.h"

#include "platform/core/GameObject.h"
#include "platform/pool/ObjectPool.h"
#include "run/LevelManager.h"
#include "world/Spawner.h"

namespace gm
{
void SpawnerAutoDestroyer::Start()
{
    _pooler = GetComponent<ObjectPool>();
    _spawners.clear();
    GetGameObject().GetComponents<Spawner>(_spawners);
    if (DestroyType == Type::TimeSeconds)
    {
        StartRoutine(DisablePooler(Goal));
        // With a Goal of 20 the spawners stop at 20 seconds and the pool may go from 21 on.
        StartRoutine(DisablePool(Goal + 1.0f));
    }
}

bool SpawnerAutoDestroyer::AnySpawnerOn() const
{
    for (const Spawner* spawner : _spawners)
        if (spawner->Enabled())
            return true;
    return false;
}

void SpawnerAutoDestroyer::SwitchSpawnersOff()
{
    for (Spawner* spawner : _spawners)
        spawner->SetEnabled(false);
}

Routine SpawnerAutoDestroyer::DisablePooler(float sec)
{
    co_await WaitForSeconds(sec);
    SwitchSpawnersOff();
}

Routine SpawnerAutoDestroyer::DisablePool(float sec)
{
    co_await WaitForSeconds(sec);
    _shouldDestroyPool = true;
}

void SpawnerAutoDestroyer::FixedUpdate()
{
    ObjectPool* pool = _pooler.Get();
    if (_shouldDestroyPool && pool && !_poolDestroyed)
    {
        bool anyOnScreen = false;
        // A single active copy postpones the destruction to a later fixed step; empty handles do
        // not count.
        for (const auto& copy : pool->OwnCopies())
            if (const GameObject* o = copy.Get(); o && o->ActiveInHierarchy())
                anyOnScreen = true;
        if (!anyOnScreen)
        {
            pool->DestroyOwnCopies();
            _poolDestroyed = true;
        }
    }
    // Once every spawner is off the distance is no longer checked. As this follows the destruction
    // block, the copies go in a later step at the earliest.
    if (DestroyType == Type::Distance && AnySpawnerOn())
    {
        const LevelManager* level = LevelManager::Registered();
        if (level && level->DistanceTraveled >= Goal)
        {
            SwitchSpawnersOff();
            _shouldDestroyPool = true;
        }
    }
}
} // namespace gm
