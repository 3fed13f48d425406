#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace gm
{
struct Template;

// Base of the pools. When created it makes (or, with `MutualizeWaitingPools`, shares) a
// holder object for its copies, then fills itself once, before the first pick.
class ObjectPool : public Component
{
public:
    // Copies sit under the holder object (tidier scene, and a holder switched off hides them all).
    bool NestWaitingPool = true;
    // Pools with the same name share one holder.
    bool MutualizeWaitingPools = false;

    // A free (switched off) copy, or nullptr. The caller switches it on.
    virtual GameObject* GetPooledGameObject() = 0;
    GameObject* WaitingPool() const { return _waitingPool.Get(); }
    // Every copy this pool made, in creation order (destroyed ones read as empty). A holder
    // may be shared by pools of the same name, so these, not the holder's children, are ours.
    const std::vector<Handle<GameObject>>& OwnCopies() const { return _ownCopies; }
    // Destroys this pool's copies (at the end of the frame), and the holder too once nothing
    // of another pool is left under it.
    void DestroyOwnCopies();

    void Awake() override;

protected:
    virtual std::string DetermineObjectPoolName() const;
    virtual void FillObjectPool() = 0;
    // A copy of the template, switched off, named after the template, under the holder.
    GameObject& AddOneObjectToThePool(const Template& tmpl);

private:
    Handle<GameObject> _waitingPool;
    std::vector<Handle<GameObject>> _ownCopies;
};

// A pool of copies of one template.
class SimpleObjectPool : public ObjectPool
{
public:
    const Template* GameObjectToPool = nullptr;
    int PoolSize = 20;
    bool PoolCanExpand = true;

    GameObject* GetPooledGameObject() override;

protected:
    std::string DetermineObjectPoolName() const override;
    void FillObjectPool() override;

private:
    std::vector<Handle<GameObject>> _pooled;
};
} // namespace gm
