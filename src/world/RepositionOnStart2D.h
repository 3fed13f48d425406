#pragma once

#include "platform/core/Component.h"

namespace gm
{
// Snaps its object onto the ground above it each time it is switched on: a ray goes up from
// the object; if it meets a collider on "Ground", the object moves to that collider
// object's position (not the hit point) plus `PositionOffset`.
class RepositionOnStart2D : public Component
{
public:
    Vec3 PositionOffset{0.0f};
    float RaycastLength = 20.0f;

    void Reposition(const Vec3& repositionOrigin);

    void OnEnable() override;
};
} // namespace gm
