#pragma once

#include "world/Spawner.h"

namespace gm
{
class LinkedSpawnedObject;

// Joins objects exit point to entry point (LinkedSpawnedObject Out to In, plus a random
// spacing): the next one is placed as soon as the last one has reached the spawner's x.
// Runs every physics step.
class LinkedSpawner : public Spawner
{
public:
    Vec3 MinimumSpacing{0.0f};
    Vec3 MaximumSpacing{0.0f};

    void Start() override;
    void FixedUpdate() override;

    virtual void FirstSpawn();
    virtual void LinkedSpawn(const Vec3& spawnPosition);

private:
    Handle<LinkedSpawnedObject> _lastLinkedSpawnedObject;
    Handle<GameObject> _lastSpawnedTransform;
    float _nextSpawnDistance = 0.0f;
};
} // namespace gm
