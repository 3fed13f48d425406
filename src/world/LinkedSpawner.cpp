/*
 * Builds a chain of spawned objects by remembering the last one and its link component between
 * physics steps. FixedUpdate decides when a new object is due and LinkedSpawn fetches it,
 * positions it and makes it the new end of the chain.
 */
#include "world/LinkedSpawner.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "world/LinkedSpawnedObject.h"

namespace gm
{
void LinkedSpawner::Start()
{
    FindPooler();
}

void LinkedSpawner::FixedUpdate()
{
    if (!MaySpawnInRunState(false))
    {
        // Dropping both handles ends the chain, so the next permitted step begins again with
        // FirstSpawn.
        _lastSpawnedTransform = nullptr;
        _lastLinkedSpawnedObject = nullptr;
        return;
    }
    GameObject* last = _lastSpawnedTransform.Get();
    if (!last || !last->ActiveInHierarchy())
        FirstSpawn();
    // Read again because FirstSpawn may have replaced the handle.
    last = _lastSpawnedTransform.Get();
    if (last && GetTransform().Position().x - last->GetTransform().Position().x >= _nextSpawnDistance)
    {
        Vec3 position = last->GetTransform().Position();
        if (last != &GetGameObject())
            if (const LinkedSpawnedObject* link = _lastLinkedSpawnedObject.Get())
                position += link->Out;
        LinkedSpawn(position);
    }
}

void LinkedSpawner::FirstSpawn()
{
    const Vec3 p = GetTransform().Position();
    LinkedSpawn(Vec3(p.x + _nextSpawnDistance, 2.0f * p.y, 0.0f));
}

void LinkedSpawner::LinkedSpawn(const Vec3& spawnPosition)
{
    GameObject* object = Spawn(spawnPosition, true);
    if (!object)
    {
        // With no earlier object, the spawner stands in as the last one; its distance to itself is
        // 0, so the next check is due at once and retries.
        if (!_lastSpawnedTransform)
            _lastSpawnedTransform = &GetGameObject();
        _nextSpawnDistance = 0.0f;
        return;
    }
    LinkedSpawnedObject* link = object->GetComponent<LinkedSpawnedObject>();
    const LinkedSpawnedObject* previous = _lastLinkedSpawnedObject.Get();
    GameObject* last = _lastSpawnedTransform.Get();
    // Without a previous link the object keeps the position passed to Spawn.
    if (previous && last)
    {
        Transform& t = object->GetTransform();
        const Vec3 in = link ? link->In : Vec3(0.0f);
        // With the last object at x 10, Out 4 and In -3, the new one lands at 17, and the two
        // joints meet at 14.
        t.SetPosition(last->GetTransform().Position() + previous->Out - in);
        Random& random = GetEngine().GetRandom();
        // One draw per statement, z first: the order the seeded games were first recorded with.
        const float z = random.Range(MinimumSpacing.z, MaximumSpacing.z);
        const float y = random.Range(MinimumSpacing.y, MaximumSpacing.y);
        const float x = random.Range(MinimumSpacing.x, MaximumSpacing.x);
        t.SetPosition(t.Position() + Vec3(x, y, z));
    }
    _lastSpawnedTransform = object;
    _lastLinkedSpawnedObject = link;
    _nextSpawnDistance = 0.0f;
}
} // namespace gm
