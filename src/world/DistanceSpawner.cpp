/*
 * Spawns a chain of objects, each placed beyond the last by half of both widths plus a random gap.
 * CheckSpawn runs every frame and starts, cuts or extends the chain, depending on how far the last
 * object has travelled along the spawner's negative x axis. DistanceSpawn places the new object,
 * sets it moving and stores the distance the next check waits for.
 */
#include "world/DistanceSpawner.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/pool/Poolable.h"
#include "world/MovingObject.h"

#include <algorithm>

namespace gm
{
void DistanceSpawner::Start()
{
    FindPooler();
}

void DistanceSpawner::Update()
{
    CheckSpawn();
}

Vec3 DistanceSpawner::RandomGap()
{
    Random& random = GetEngine().GetRandom();
    // One draw per statement, z first: the order the seeded games were first recorded with.
    const float z = random.Range(MinimumGap.z, MaximumGap.z);
    const float y = random.Range(MinimumGap.y, MaximumGap.y);
    const float x = random.Range(MinimumGap.x, MaximumGap.x);
    return Vec3(x, y, z);
}

Vec3 DistanceSpawner::ClampedPosition(const Vec3& v) const
{
    // The upper bound is raised to at least the lower one, because std::clamp is undefined when
    // they cross. x stays unclamped.
    return Vec3(v.x, std::clamp(v.y, MinimumYClamp, std::max(MinimumYClamp, MaximumYClamp)),
                std::clamp(v.z, MinimumZClamp, std::max(MinimumZClamp, MaximumZClamp)));
}

Vec3 DistanceSpawner::ClampedPositionRelative(const Vec3& v, const Vec3& o) const
{
    // The same limits, but counted from o instead of from zero.
    const float yLow = o.y + MinimumYClamp, zLow = o.z + MinimumZClamp;
    return Vec3(v.x, std::clamp(v.y, yLow, std::max(yLow, o.y + MaximumYClamp)),
                std::clamp(v.z, zLow, std::max(zLow, o.z + MaximumZClamp)));
}

void DistanceSpawner::CheckSpawn()
{
    // Paused keeps the chain: nothing moves, so nothing is due. Anything else cuts it.
    if (!MaySpawnInRunState(true))
    {
        _lastSpawnedTransform = nullptr;
        return;
    }
    GameObject* last = _lastSpawnedTransform.Get();
    if (!last || !last->ActiveInHierarchy())
    {
        // DistanceSpawn moves the object again after spawning it, but these three draws still
        // advance the seeded sequence, so removing them would change later results.
        DistanceSpawn(GetTransform().Position() + RandomGap());
        return;
    }
    const Vec3 local = GetTransform().InverseTransformPoint(last->GetTransform().Position());
    // After an object 4 wide the distance is 2, so the next one is due once the last centre is
    // beyond x = -2, when its trailing edge has passed the spawner.
    if (local.x < -_nextSpawnDistance)
        DistanceSpawn(GetTransform().Position());
}

void DistanceSpawner::DistanceSpawn(const Vec3& spawnPosition)
{
    GameObject* object = Spawn(spawnPosition, false);
    if (!object)
    {
        // With the last object forgotten, the next check starts a new chain.
        _lastSpawnedTransform = nullptr;
        _nextSpawnDistance = GetEngine().GetRandom().Range(MinimumGap.x, MaximumGap.x);
        return;
    }
    Poolable* poolable = object->GetComponent<Poolable>();
    if (!poolable)
    {
        LogMissingPoolable();
        return;
    }
    Transform& self = GetTransform();
    const Quat spawnerRotation = self.Rotation();
    Transform& t = object->GetTransform();
    if (SpawnRotatedToDirection)
        t.SetRotation(t.Rotation() * spawnerRotation);
    MovingObject* mover = object->GetComponent<MovingObject>();
    // Movement runs along the spawner's negative x, the direction CheckSpawn measures.
    if (mover)
        mover->SetDirection(spawnerRotation * Vec3(-1.0f, 0.0f, 0.0f));

    // The shifts below are added to the current position, so they must start from the spawner.
    t.SetPosition(self.Position());
    const float newWidth = poolable->Size().x;
    // A last object switched off since still marks where the chain stood.
    if (GameObject* last = _lastSpawnedTransform.Get())
    {
        const float lx = self.InverseTransformPoint(last->GetTransform().Position()).x;
        const Poolable* lastPoolable = last->GetComponent<Poolable>();
        const float lastWidth = lastPoolable ? lastPoolable->Size().x : 0.0f;
        // Makes the two edges touch before any gap is added: last centre at -2.1, widths 4 and 6,
        // gives -2.1 + 2 + 3 = 2.9.
        t.SetPosition(t.Position() +
                      spawnerRotation * Vec3(1.0f, 0.0f, 0.0f) * (lx + lastWidth * 0.5f + newWidth * 0.5f));
        if (GapOrigin == GapOrigins::Spawner)
        {
            t.SetPosition(t.Position() + spawnerRotation * ClampedPosition(RandomGap()));
        }
        else
        {
            Random& random = GetEngine().GetRandom();
            // Measured after the edges were joined, in the new object's frame. The y and z draws
            // are added to the last object's offset, so a draw of 2 with the last one 1 higher
            // gives 3; x is the draw alone.
            const Vec3 lastLocal = t.InverseTransformPoint(last->GetTransform().Position());
            const float z = random.Range(MinimumGap.z, MaximumGap.z);
            const float y = random.Range(MinimumGap.y, MaximumGap.y);
            const float x = random.Range(MinimumGap.x, MaximumGap.x);
            _gap = Vec3(x, lastLocal.y + y, lastLocal.z + z);
            t.SetPosition(t.Position() + t.Rotation() * _gap);
            t.SetPosition(spawnerRotation * ClampedPositionRelative(t.Position(), self.Position()));
        }
    }
    else
    {
        // The first of a chain has no neighbour, so widths play no part and only the clamped gap
        // counts.
        t.SetPosition(t.Position() + spawnerRotation * ClampedPosition(RandomGap()));
    }
    if (mover)
        mover->Move();
    // Comes after placement and Move, so activation finds the object in its final position.
    TriggerActivation(*object);
    _nextSpawnDistance = newWidth * 0.5f;
    _lastSpawnedTransform = object;
}
} // namespace gm
