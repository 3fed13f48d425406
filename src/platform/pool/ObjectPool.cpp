/*
 * Builds switched-off copies of a template ahead of time and hands them out again instead of
 * creating new ones. Awake finds or creates the holder before filling, because each new copy may
 * be parented to it. A copy's active state is the only record of whether it is free, so switching
 * it off returns it to the pool.
 */
#include "platform/pool/ObjectPool.h"

#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"

namespace gm
{
void ObjectPool::Awake()
{
    const std::string name = DetermineObjectPoolName();
    GameObject* holder = MutualizeWaitingPools ? GetScene().Find(name) : nullptr;
    if (!holder)
        holder = &GetScene().CreateObject(name);
    _waitingPool = holder;
    FillObjectPool();
}

std::string ObjectPool::DetermineObjectPoolName() const
{
    return "[ObjectPool] " + GetGameObject().Name();
}

GameObject& ObjectPool::AddOneObjectToThePool(const Template& tmpl)
{
    GameObject* parent = NestWaitingPool ? _waitingPool.Get() : nullptr;
    GameObject& copy = GetScene().Instantiate(tmpl, parent);
    copy.SetActive(false);
    _ownCopies.emplace_back(copy);
    return copy;
}

void ObjectPool::DestroyOwnCopies()
{
    GameObject* holder = _waitingPool.Get();
    for (auto& copy : _ownCopies)
        if (GameObject* o = copy.Get(); o && !o->IsDestroyPending())
            GetScene().Destroy(*o);
    _ownCopies.clear();
    if (!holder || holder->IsDestroyPending())
        return;
    // Destruction is delayed, so our own copies are still listed here but marked pending. Any
    // unmarked child keeps the holder alive.
    for (Transform* child : holder->GetTransform().Children())
        if (!child->GetGameObject().IsDestroyPending())
            return;
    GetScene().Destroy(*holder);
}

std::string SimpleObjectPool::DetermineObjectPoolName() const
{
    return "[SimpleObjectPooler] " + (GameObjectToPool ? GameObjectToPool->name : GetGameObject().Name());
}

void SimpleObjectPool::FillObjectPool()
{
    if (!GameObjectToPool)
    {
        log::Error("Pool \"{}\" has no template to pool", GetGameObject().Name());
        return;
    }
    // A negative size would turn into a huge unsigned count, so it reserves 0.
    _pooled.reserve(static_cast<std::size_t>(PoolSize > 0 ? PoolSize : 0));
    for (int i = 0; i < PoolSize; ++i)
        _pooled.emplace_back(AddOneObjectToThePool(*GameObjectToPool));
}

GameObject* SimpleObjectPool::GetPooledGameObject()
{
    // A copy that is itself on but hidden by a switched-off parent still counts as in use. Until
    // the caller switches the result on, another call can return the same copy.
    for (auto& h : _pooled)
        if (h && !h->ActiveInHierarchy() && !h->ActiveSelf())
            return h.Get();
    if (PoolCanExpand && GameObjectToPool)
    {
        _pooled.emplace_back(AddOneObjectToThePool(*GameObjectToPool));
        return _pooled.back().Get();
    }
    return nullptr;
}
} // namespace gm
