#include "platform/physics/Collider2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <box2d/b2_distance.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <typeinfo>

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

// The world extent of an upright box (no turn, no shear: mirrored and scaled at most), read
// straight off its four corners. Bounds are asked for every frame of every pooled object, and
// building the Box2D polygon (hull, normals, centroid) only to read its corners back is most of
// their cost. The corners are worked out with ShapeList::AddBox's own arithmetic, so they are
// the very points it hands Box2D; upright, they form an exact rectangle in floats, whose hull
// keeps all four as long as none is close enough to another to be welded. Whatever is not sure
// to come out the same (turned, sheared, squashed below the smallest edge, welded, huge or not
// finite) answers false and goes the general way. It is worked out in two steps.
//
// The first hangs on the linear map and the size alone: whether the box is upright
// and not squashed, and its corners turned and scaled (before the move to its place). A
// scrolling box keeps both frame after frame, so this is kept from one call to the next.
bool UprightBoxCorners(const glm::mat2& linear, const Vec2& halfSize, Vec2 (&turned)[4])
{
    if (linear[0].y != 0.0f || linear[1].x != 0.0f)
        return false;
    // ShapeList swaps boxes below this edge for a tiny fixed one; keep the two in step.
    constexpr float kMinimumEdge = 4.0f * b2_linearSlop;
    const Vec2 center(0.0f);
    const Vec2 h = glm::abs(halfSize);
    const Vec2 edgeA = linear * Vec2(2.0f * h.x, 0.0f);
    const Vec2 edgeB = linear * Vec2(0.0f, 2.0f * h.y);
    const float area = std::abs(edgeA.x * edgeB.y - edgeA.y * edgeB.x);
    if (!(glm::length(edgeA) >= kMinimumEdge) || !(glm::length(edgeB) >= kMinimumEdge) ||
        !(area >= kMinimumEdge * kMinimumEdge))
        return false;
    const Vec2 corners[4] = {center + Vec2(-h.x, -h.y), center + Vec2(h.x, -h.y), center + Vec2(h.x, h.y),
                             center + Vec2(-h.x, h.y)};
    // Affine2::Apply is this product plus the translation, rounded in that order.
    for (int i = 0; i < 4; ++i)
        turned[i] = linear * corners[i];
    return true;
}

// The rest: the corners moved to their place, checked and read off.
bool PlacedBoxExtent(const Vec2 (&turned)[4], const Vec2& translation, Vec2& min, Vec2& max)
{
    b2Vec2 points[4];
    // Far below float's range, so no difference or cross product Box2D takes can overflow.
    constexpr float kLargest = 1e15f;
    for (int i = 0; i < 4; ++i)
    {
        points[i] = ToB2(turned[i] + translation);
        if (!(std::abs(points[i].x) < kLargest) || !(std::abs(points[i].y) < kLargest))
            return false;
    }
    constexpr float kWeld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (b2DistanceSquared(points[i], points[j]) < kWeld)
                return false;
    min = Vec2(std::numeric_limits<float>::max());
    max = Vec2(std::numeric_limits<float>::lowest());
    for (const b2Vec2& p : points)
    {
        min = glm::min(min, FromB2(p));
        max = glm::max(max, FromB2(p));
    }
    return true;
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
    // A collider neither in the world nor queued has nothing to detach, so changing the flag is
    // enough.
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
    // The kept map carries the offset through the turn and scale.
    _worldLinear.known = false;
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
    // A box's corners hang on its size.
    _boxCorners.known = false;
    if (_world)
        _world->Reshape(*this);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const
{
    if (_host)
        return _host->rigidbody;
    return GetGameObject().GetComponentInParent<Rigidbody2D>();
}

const Collider2D::WorldLinear& Collider2D::CurrentLinear() const
{
    // Asked by the world at every step the object moves and by every bounds query, while the
    // turn and scale of a scrolling object stay put: the linear part, which only they (and the
    // offset) make, is worked out again only when one of them changes (to the bit).
    const Transform& t = GetTransform();
    const Quat rotation = t.Rotation();
    const Vec3 scale = t.LossyScale();
    if (!_worldLinear.known || std::memcmp(&rotation, &_worldLinear.rotation, sizeof rotation) != 0 ||
        std::memcmp(&scale, &_worldLinear.scale, sizeof scale) != 0)
    {
        // The offset's translation, then the transform's map: the very products Then rounds.
        const Affine2 outer{Affine2::OfTransform(t).linear, Vec2(0.0f)};
        const Affine2 inner = Affine2::Translation(_offset);
        _worldLinear = {true, rotation, scale, outer.linear * inner.linear, outer.linear * inner.translation};
        _boxCorners.known = false;
    }
    return _worldLinear;
}

Affine2 Collider2D::FrameAt(const Vec3& position) const
{
    const WorldLinear& w = CurrentLinear();
    // Affine2::Apply's sum: the turned offset plus the position.
    return {w.linear, w.turnedOffset + Vec2(position.x, position.y)};
}

Affine2 Collider2D::LocalToWorld() const
{
    return FrameAt(GetTransform().Position());
}

Bounds Collider2D::GetBounds() const
{
    const Vec3 p = GetTransform().Position();
    const Affine2 frame = FrameAt(p);
    Vec2 min, max;
    const float z = p.z;
    if (IsPlainBox())
    {
        BoxCorners& box = _boxCorners;
        if (!box.known)
        {
            const Vec2 halfSize = static_cast<const BoxCollider2D*>(this)->Size() * 0.5f;
            box.known = true;
            box.upright = UprightBoxCorners(frame.linear, halfSize, box.turned);
        }
        if (box.upright && PlacedBoxExtent(box.turned, frame.translation, min, max))
            return Bounds::FromMinMax(Vec3(min, z), Vec3(max, z));
    }
    ShapeList shapes;
    BuildShapes(frame, shapes);
    if (!shapes.Extent(min, max))
        return Bounds{p, Vec3(0.0f)};
    return Bounds::FromMinMax(Vec3(min, z), Vec3(max, z));
}

bool Collider2D::IsPlainBox() const
{
    // An object's type never changes after it is made, so asking once is enough. Only the box
    // itself: a type built on it may shape itself differently.
    if (_kind == Kind::Unknown)
        _kind = typeid(*this) == typeid(BoxCollider2D) ? Kind::PlainBox : Kind::Other;
    return _kind == Kind::PlainBox;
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
    // The shapes were built in world coordinates, so the test adds no transform of its own.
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
        // Zero distance to one shape puts the point inside or on the collider, whatever the
        // remaining shapes would say.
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
    // Still infinite when either collider built no shapes; the default result goes back.
    if (!std::isfinite(best))
        return result;
    result.Distance = best;
    result.IsOverlapped = best <= 0.0f;
    const Vec2 d = result.PointB - result.PointA;
    // Points from this collider toward the other, and is zero on overlap, where no direction
    // exists.
    result.Normal = !result.IsOverlapped && glm::length(d) > 0.0f ? glm::normalize(d) : Vec2(0.0f);
    // Distances are filled in for disabled colliders too; this flag is what tells the caller.
    result.IsValid = Enabled() && other.Enabled();
    return result;
}

bool Collider2D::IgnoresCollisionWith(const Collider2D& other) const
{
    // An ignored pair is listed on both sides, so the shorter list is enough. The target is
    // whichever collider does not own that list.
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
