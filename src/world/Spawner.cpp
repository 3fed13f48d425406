/*
 * Turns a pooled copy into a placed, active object. Spawn first passes the run-state, delay and
 * master-switch gates, then asks the pool for a copy, draws its scale and rotation from the
 * engine's random source, and switches it on. The number and order of those draws are part of what
 * a seeded game replays, so moving, adding or dropping one changes everything drawn after it.
 */
#include "world/Spawner.h"

#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/pool/ObjectPool.h"
#include "platform/pool/Poolable.h"
#include "run/GameManager.h"
#include "world/ReactivateOnSpawn.h"
#include "world/WorldTally.h"

namespace gm
{
void Spawner::Awake()
{
    FindPooler();
    // InitialDelay is counted from this moment, not from the start of the run.
    _startTime = GetTime().Now();
}

void Spawner::FindPooler()
{
    _objectPooler = GetComponent<ObjectPool>();
}

bool Spawner::MaySpawnInRunState(bool orPaused) const
{
    if (!OnlySpawnWhileGameInProgress)
        return true;
    // Without a registered GameManager the run counts as not in progress, so a spawner tied to the
    // run stays idle.
    const GameManager* game = GameManager::Registered();
    if (!game)
        return false;
    return game->Status == GameManager::GameStatus::GameInProgress ||
           (orPaused && game->Status == GameManager::GameStatus::Paused);
}

void Spawner::LogMissingPoolable() const
{
    log::Error("{} is trying to spawn objects that don't have a PoolableObject component.",
               GetGameObject().Name());
}

void Spawner::TriggerActivation(GameObject& object)
{
    if (Poolable* poolable = object.GetComponent<Poolable>())
        poolable->TriggerOnSpawnComplete();
    for (Transform* child : object.GetTransform().Children())
        if (ReactivateOnSpawn* r = child->GetGameObject().GetComponent<ReactivateOnSpawn>())
            r->Reactivate();
}

GameObject* Spawner::Spawn(const Vec3& spawnPosition, bool triggerObjectActivation)
{
    // The gates stand before the pool and the random source, so a refused spawn takes no copy and
    // uses up no draw.
    if (!MaySpawnInRunState(false))
        return nullptr;
    if (GetTime().Now() - _startTime < InitialDelay || !Spawning)
        return nullptr;
    ObjectPool* pool = _objectPooler.Get();
    GameObject* object = pool ? pool->GetPooledGameObject() : nullptr;
    if (!object)
        return nullptr;

    Random& random = GetEngine().GetRandom();
    Vec3 scale;
    // This branch uses one draw and the other three, so changing PreserveRatio also shifts later
    // results of the same seed.
    if (PreserveRatio)
        scale = Vec3(random.Range(MinimumSize.x, MaximumSize.x));
    else
    {
        // One draw per statement, z first: the order the seeded games were first recorded with.
        const float z = random.Range(MinimumSize.z, MaximumSize.z);
        const float y = random.Range(MinimumSize.y, MaximumSize.y);
        const float x = random.Range(MinimumSize.x, MaximumSize.x);
        scale = Vec3(x, y, z);
    }
    object->GetTransform().SetLocalScale(scale);

    // By now the scale has been drawn and applied, but the rotation draws have not been made and
    // the copy has not been switched on.
    if (!object->GetComponent<Poolable>())
    {
        LogMissingPoolable();
        return nullptr;
    }

    Transform& t = object->GetTransform();
    t.SetPosition(spawnPosition);
    // Separate statements fix the order z, y, x; C++ leaves the evaluation order of function
    // arguments open.
    const float angleZ = random.Range(MinimumRotation.z, MaximumRotation.z);
    const float angleY = random.Range(MinimumRotation.y, MaximumRotation.y);
    const float angleX = random.Range(MinimumRotation.x, MaximumRotation.x);
    t.SetEulerAngles(Vec3(angleX, angleY, angleZ));
    // Switched on only after scale, position and rotation are set, so whatever reacts to
    // activation finds the object in its final place.
    object->SetActive(true);
    if (WorldTally* tally = WorldTally::Registered())
        tally->CountSpawn(object->Name());
    if (triggerObjectActivation)
        TriggerActivation(*object);
    return object;
}
} // namespace gm
