#pragma once

#include "platform/core/Component.h"

namespace gm
{
class ObjectPool;

// Base of the spawners: takes the next object from the pool on the same scene object, gives
// it a random scale and rotation, puts it where asked and switches it on. The distance,
// linked and timed spawners decide when and where.
class Spawner : public Component
{
public:
    Vec3 MinimumSize{1.0f};
    Vec3 MaximumSize{1.0f};
    // One random factor (between the x components) for all three axes.
    bool PreserveRatio = false;
    // Euler angles, degrees.
    Vec3 MinimumRotation{0.0f};
    Vec3 MaximumRotation{0.0f};
    bool Spawning = true;
    bool OnlySpawnWhileGameInProgress = true;
    // Seconds after the spawner was created during which it spawns nothing.
    float InitialDelay = 0.0f;

    void Awake() override;

    // The object placed and switched on, or nullptr: not now (run status, delay, master
    // switch), nothing from the pool, or a template without a Poolable (logged; the spawn is
    // abandoned and the copy stays in its pool).
    virtual GameObject* Spawn(const Vec3& spawnPosition, bool triggerObjectActivation = true);

    ObjectPool* Pooler() const { return _objectPooler.Get(); }

protected:
    // The run's status is GameInProgress (or also Paused with `orPaused`); true when spawning
    // does not depend on the run.
    bool MaySpawnInRunState(bool orPaused) const;
    void FindPooler();
    // The spawn-complete notification, then every direct child's ReactivateOnSpawn.
    static void TriggerActivation(GameObject& object);
    void LogMissingPoolable() const;

    Handle<ObjectPool> _objectPooler;
    float _startTime = 0.0f;
};
} // namespace gm
