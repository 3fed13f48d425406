#pragma once

#include "platform/Math.h"

namespace gm
{
class Collider2D;
class Rigidbody2D;
class Transform;

// The result of a ray cast or a circle sweep. Empty (false) when nothing was hit.
struct RaycastHit2D
{
    Collider2D* Collider = nullptr;
    Rigidbody2D* Rigidbody = nullptr;
    // Where the ray or the swept circle touched the collider.
    Vec2 Point{0.0f};
    Vec2 Normal{0.0f};
    // The swept circle's centre at the moment of contact (the point, for rays).
    Vec2 Centroid{0.0f};
    // Along the cast, in world units and as a fraction of the cast's length.
    float Distance = 0.0f;
    float Fraction = 0.0f;

    explicit operator bool() const { return Collider != nullptr; }
    Transform* GetTransform() const;
};

// The closest points of two colliders.
struct ColliderDistance2D
{
    Vec2 PointA{0.0f};
    Vec2 PointB{0.0f};
    // From A toward B (zero when they overlap).
    Vec2 Normal{0.0f};
    // 0 when they overlap.
    float Distance = 0.0f;
    bool IsOverlapped = false;
    // False when either collider has no shapes in the world (switched off).
    bool IsValid = false;
};
} // namespace gm
