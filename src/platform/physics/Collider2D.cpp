#include "platform/physics/Collider2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <box2d/b2_distance.h>
#include <cmath>

namespace gm
{
namespace
{
uint32_t s_nextColliderId = 1;

// Closest points between two shapes, both in world space. Polygons are measured without
// Box2D's skin, so boxes answer their exact edges.
b2DistanceOutput ShapeDistance(const b2Shape& a, const b2Shape& b)
{
    b2DistanceInput input;
    input.proxyA.Set(&a, 0);
    input.proxyB.Set(&b, 0);
    input.transformA.SetIdentity();
    input.transformB.SetIdentity();
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    const float rA = a.GetType() == b2Shape::e_circle ? a.m_radius : 0.0f;
    const float rB = b.GetType() == b2Shape::e_circle ? b.m_radius : 0.0f;
    if (output.distance > b2_epsilon)
    {
        b2Vec2 normal = output.pointB - output.pointA;
        normal.Normalize();
        output.pointA += rA * normal;
        output.pointB -= rB * normal;
    }
    output.distance = std::max(0.0f, output.distance - rA - rB);
    return output;
}
} // namespace

Collider2D::Collider2D() : _id(s_nextColliderId++)
{
    // Room for the pairs a collider usually has at once, taken as the object is made (pools are
    // filled as a scene is built) rather than as its first contacts begin in play.
    _pairs.reserve(kTypicalPairs);
}

Collider2D::~Collider2D()
{
    // Normally OnDestroy has let go of everything; this covers a collider that never woke.
    if (_world)
        _world->Forget(*this);
}

PhysicsWorld& Collider2D::World()
{
    if (!_world)
        _world = &PhysicsWorld::Of(GetScene());
    return *_world;
}

void Collider2D::SetIsTrigger(bool trigger)
{
    if (trigger == _isTrigger)
        return;
    _isTrigger = trigger;
    if (_world && (_fixtureCount > 0 || _queued))
    {
        // A pair does not change kind while touching: it ends, and begins again as the other kind.
        _world->Detach(*this);
        if (IsActiveAndEnabled())
            _world->Queue(*this);
    }
}

void Collider2D::SetOffset(const Vec2& offset)
{
    _offset = offset;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction)
{
    _friction = friction;
    if (_world)
        _world->UpdateMaterial(*this);
}

void Collider2D::SetBounciness(float bounciness)
{
    _bounciness = bounciness;
    if (_world)
        _world->UpdateMaterial(*this);
}

void Collider2D::ShapeChanged()
{
    if (_world)
        _world->Reshape(*this);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const
{
    if (_host)
        return _host->rigidbody;
    return GetGameObject().GetComponentInParent<Rigidbody2D>();
}

Affine2 Collider2D::LocalToWorld() const
{
    return Affine2::Translation(_offset).Then(Affine2::OfTransform(GetTransform()));
}

Bounds Collider2D::GetBounds() const
{
    ShapeList shapes;
    BuildShapes(LocalToWorld(), shapes);
    Vec2 min, max;
    const float z = GetTransform().Position().z;
    if (!shapes.Extent(min, max))
        return Bounds{GetTransform().Position(), Vec3(0.0f)};
    return Bounds::FromMinMax(Vec3(min, z), Vec3(max, z));
}

bool Collider2D::GetWorldBounds(Bounds& out) const
{
    if (!Enabled())
        return false;
    out = GetBounds();
    return true;
}

bool Collider2D::OverlapPoint(const Vec2& point) const
{
    ShapeList shapes;
    BuildShapes(LocalToWorld(), shapes);
    b2Transform identity;
    identity.SetIdentity();
    for (int i = 0; i < shapes.Count(); ++i)
        if (shapes.Shape(i).TestPoint(identity, ToB2(point)))
            return true;
    return false;
}

Vec2 Collider2D::ClosestPoint(const Vec2& position) const
{
    ShapeList shapes;
    BuildShapes(LocalToWorld(), shapes);
    b2CircleShape probe;
    probe.m_radius = 0.0f;
    probe.m_p = ToB2(position);
    Vec2 best = position;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < shapes.Count(); ++i)
    {
        const b2DistanceOutput out = ShapeDistance(shapes.Shape(i), probe);
        if (out.distance <= 0.0f)
            return position;
        if (out.distance < bestDistance)
        {
            bestDistance = out.distance;
            best = FromB2(out.pointA);
        }
    }
    return best;
}

ColliderDistance2D Collider2D::Distance(const Collider2D& other) const
{
    ColliderDistance2D result;
    ShapeList mine, theirs;
    BuildShapes(LocalToWorld(), mine);
    other.BuildShapes(other.LocalToWorld(), theirs);
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < mine.Count(); ++i)
        for (int j = 0; j < theirs.Count(); ++j)
        {
            const b2DistanceOutput out = ShapeDistance(mine.Shape(i), theirs.Shape(j));
            if (out.distance < best)
            {
                best = out.distance;
                result.PointA = FromB2(out.pointA);
                result.PointB = FromB2(out.pointB);
            }
        }
    if (!std::isfinite(best))
        return result;
    result.Distance = best;
    result.IsOverlapped = best <= 0.0f;
    const Vec2 d = result.PointB - result.PointA;
    result.Normal = !result.IsOverlapped && glm::length(d) > 0.0f ? glm::normalize(d) : Vec2(0.0f);
    result.IsValid = Enabled() && other.Enabled();
    return result;
}

bool Collider2D::IgnoresCollisionWith(const Collider2D& other) const
{
    const auto& list = _ignored.size() <= other._ignored.size() ? _ignored : other._ignored;
    const Collider2D* target = &list == &_ignored ? &other : this;
    return std::find(list.begin(), list.end(), target) != list.end();
}

void Collider2D::OnEnable()
{
    World().Queue(*this);
}

void Collider2D::OnDisable()
{
    if (_world)
        _world->Detach(*this);
}

void Collider2D::OnDestroy()
{
    if (_world)
        _world->Forget(*this);
}
} // namespace gm
