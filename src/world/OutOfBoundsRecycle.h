#pragma once

#include "platform/core/Component.h"

namespace gm
{
class Poolable;

// Hands a pooled object back (switches it off) once it has left the runner's recycle zone.
class OutOfBoundsRecycle : public Component
{
public:
    // World units the recycle zone is grown by on every side before an object counts as out.
    float DestroyDistanceBehindBounds = 5.0f;

    void Awake() override;
    void Update() override;

private:
    Handle<Poolable> _poolable;
};
} // namespace gm
