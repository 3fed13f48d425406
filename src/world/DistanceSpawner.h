#pragma once

#include "world/Spawner.h"

namespace gm
{
// Lays objects out one after another along its x axis: each new one starts at the trailing
// edge of the last (the edge facing the spawner) plus a random gap, as soon as the last one
// has moved half its width past the spawner. Runs every frame.
class DistanceSpawner : public Spawner
{
public:
    enum class GapOrigins
    {
        // The gap is taken in the spawner's frame.
        Spawner = 0,
        // The gap is taken relative to the last spawned object.
        LastSpawnedObject = 1,
    };

    GapOrigins GapOrigin = GapOrigins::Spawner;
    Vec3 MinimumGap{1.0f};
    Vec3 MaximumGap{1.0f};
    float MinimumYClamp = 0.0f;
    float MaximumYClamp = 0.0f;
    float MinimumZClamp = 0.0f;
    float MaximumZClamp = 0.0f;
    bool SpawnRotatedToDirection = true;

    void Start() override;
    void Update() override;

    virtual void CheckSpawn();
    virtual void DistanceSpawn(const Vec3& spawnPosition);
    virtual Vec3 ClampedPosition(const Vec3& vectorToClamp) const;
    virtual Vec3 ClampedPositionRelative(const Vec3& vectorToClamp, const Vec3& clampOrigin) const;

    GameObject* LastSpawned() const { return _lastSpawnedTransform.Get(); }
    float NextSpawnDistance() const { return _nextSpawnDistance; }

private:
    Vec3 RandomGap();

    Handle<GameObject> _lastSpawnedTransform;
    float _nextSpawnDistance = 0.0f;
    Vec3 _gap{0.0f};
};
} // namespace gm
