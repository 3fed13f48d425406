#pragma once

#include "platform/core/Component.h"

namespace gm
{
// The box a group of objects (a coin row) takes up, for spawners that lay groups out edge to
// edge: its root has no collider or renderer of its own to measure.
class StretchBounds : public Component
{
public:
    // In the object's local space.
    Vec3 Center{0.0f};
    Vec3 Size{1.0f};

    bool GetWorldBounds(Bounds& out) const override;
};
} // namespace gm
