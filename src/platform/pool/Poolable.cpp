#include "platform/pool/Poolable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace gm
{
Bounds Poolable::GetBounds() const
{
    Bounds b;
    bool found = false;
    // Colliders and renderers answer bounds (a pool marker has none of its own, so it is not
    // among them). The object drops a component from that list as it is marked for
    // destruction, so none here is going away: every recycling object asks each frame.
    for (const Component* c : GetGameObject().BoundsProviders())
    {
        Bounds candidate;
        if (c->GetWorldBounds(candidate))
        {
            if (!found)
                b = candidate;
            else
                b.Encapsulate(candidate);
            found = true;
        }
    }
    if (!found)
        b = Bounds{GetTransform().Position(), Vec3(0.0f)};
    return b;
}

void Poolable::OnEnable()
{
    _size = GetBounds().Size();
    _releaseTime = LifeTime > 0.0f ? GetTime().Now() + LifeTime : 0.0f;
    // Most pooled objects have no lifetime: their Update would only look at a zero every frame.
    SetUpdateWanted(_releaseTime > 0.0f);
}

void Poolable::Update()
{
    if (_releaseTime > 0.0f && GetTime().Now() >= _releaseTime)
        Release();
}

void Poolable::Release()
{
    _releaseTime = 0.0f;
    GetGameObject().SetActive(false);
}

void Poolable::TriggerOnSpawnComplete()
{
    if (OnSpawnComplete)
        OnSpawnComplete();
}
} // namespace gm
