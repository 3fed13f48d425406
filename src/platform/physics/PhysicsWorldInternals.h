#pragma once

// Shared by the files of PhysicsWorld and the contact tracker and filter it owns: how Box2D's
// user data leads back to our objects, and the small checks and records its parts agree on.

#include "platform/Math.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Affine2.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsBody.h"

#include <box2d/box2d.h>
#include <cmath>

namespace gm::physics_internal
{
inline Collider2D& ColliderOf(b2Fixture* fixture)
{
    return *reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

inline PhysicsBody& RecordOf(b2Body* body)
{
    return *reinterpret_cast<PhysicsBody*>(body->GetUserData().pointer);
}

inline bool Finite(const Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool Finite(const Vec2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}
inline bool Finite(const Quat& q)
{
    return std::isfinite(q.w) && Finite(Vec3(q.x, q.y, q.z));
}

// The inverse pose of the body a collider is on, from its object's transform as it stands.
inline Affine2 HostFrame(const PhysicsBody& host)
{
    const Transform& t = host.object->GetTransform();
    const Vec3 p = t.Position();
    return Affine2::InversePose(Vec2(p.x, p.y), PlanarAngle(t.Rotation()));
}

inline void Remember(PhysicsBody& record, const Transform& t)
{
    record.position = t.Position();
    record.rotation = t.Rotation();
    record.scale = t.LossyScale();
    record.poseVersion = t.PoseVersion();
}
} // namespace gm::physics_internal
