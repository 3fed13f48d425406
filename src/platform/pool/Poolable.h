#pragma once

#include "platform/core/Component.h"

#include <functional>

namespace gm
{
// Marks an object as pooled: its size (twice the extents of its world bounds, measured each
// time it is switched on), an optional lifetime after which it releases itself, a
// spawn-complete notification, and a release that only switches the object off.
class Poolable : public Component
{
public:
    // Seconds after being switched on before it releases itself; 0 or less: never.
    float LifeTime = 0.0f;

    // World bounds from the object's collider, else its renderer, else a point at its position.
    Bounds GetBounds() const;
    Vec3 Size() const { return _size; }

    void Release();
    // Called by spawners once the object sits where it belongs.
    void TriggerOnSpawnComplete();
    std::function<void()> OnSpawnComplete;

    void OnEnable() override;
    void Update() override;

private:
    Vec3 _size{0.0f};
    float _releaseTime = 0.0f;
};
} // namespace gm
