#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace gm
{
class ObjectPool;
class Spawner;

// Ends its scene object's part of the level after a distance or a time: switches every
// spawner on the object off, then, once none of the pool's own copies is on screen any
// more, destroys those copies (a holder shared with other pools keeps theirs).
class SpawnerAutoDestroyer : public Component
{
public:
    enum class Type
    {
        Distance = 0,
        TimeSeconds = 1,
    };

    Type DestroyType = Type::Distance;
    // Metres or seconds.
    float Goal = 0.0f;

    void Start() override;
    void FixedUpdate() override;

    Routine DisablePooler(float sec);
    Routine DisablePool(float sec);

    bool ShouldDestroyPool() const { return _shouldDestroyPool; }
    bool PoolDestroyed() const { return _poolDestroyed; }

private:
    bool AnySpawnerOn() const;
    void SwitchSpawnersOff();

    Handle<ObjectPool> _pooler;
    std::vector<Spawner*> _spawners;
    bool _shouldDestroyPool = false;
    bool _poolDestroyed = false;
};
} // namespace gm
