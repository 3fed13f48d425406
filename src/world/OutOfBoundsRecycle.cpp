/*
 * Finds the object's Poolable once, then on each update asks the registered level whether its
 * bounds are out of range, and releases it if so.
 */
#include "world/OutOfBoundsRecycle.h"

#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/pool/Poolable.h"
#include "run/LevelManager.h"

namespace gm
{
void OutOfBoundsRecycle::Awake()
{
    _poolable = GetComponent<Poolable>();
    if (!_poolable)
        log::Error("\"{}\" recycles itself but is not a pooled object", GetGameObject().Name());
}

void OutOfBoundsRecycle::Update()
{
    Poolable* poolable = _poolable.Get();
    LevelManager* level = LevelManager::Registered();
    // Without a level there is no zone to test against, so the object stays active.
    if (!poolable || !level)
        return;
    if (level->CheckRecycleCondition(poolable->GetBounds(), DestroyDistanceBehindBounds))
        poolable->Release();
}
} // namespace gm
