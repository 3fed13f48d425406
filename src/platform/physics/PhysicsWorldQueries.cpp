#include "platform/core/GameObject.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldInternals.h"

#include <algorithm>
#include <box2d/b2_distance.h>
#include <cmath>

// Rays, circle casts and point overlaps against the colliders where the last step left them.

namespace gm
{
using namespace physics_internal;

namespace
{
// Casts longer than this are cut to it: Box2D's tree wants finite segments.
constexpr float kLongestCast = 1e5f;

// The order every query reports hits in: nearest first, ties by creation order.
bool Nearer(const RaycastHit2D& a, const RaycastHit2D& b)
{
    if (a.Distance != b.Distance)
        return a.Distance < b.Distance;
    return a.Collider->Id() < b.Collider->Id();
}
} // namespace

// Collects ray hits from Box2D's tree; only records, never touches the world.
class PhysicsWorld::RayCollector final : public b2RayCastCallback
{
public:
    RayCollector(const PhysicsWorld& world, uint32_t mask, float length, std::vector<RaycastHit2D>& hits)
        : _world(world), _mask(mask), _length(length), _hits(hits)
    {
    }

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override
    {
        Collider2D& c = ColliderOf(fixture);
        if (!_world.Accepts(c, fixture->IsSensor(), _mask))
            return -1.0f;
        _hits.push_back(MakeHit(c, point, normal, fraction, _length));
        return 1.0f;
    }

    static RaycastHit2D MakeHit(Collider2D& c, const b2Vec2& point, const b2Vec2& normal, float fraction,
                                float length)
    {
        RaycastHit2D hit;
        hit.Collider = &c;
        hit.Rigidbody = c.AttachedRigidbody();
        hit.Point = FromB2(point);
        hit.Centroid = hit.Point;
        hit.Normal = FromB2(normal);
        hit.Fraction = fraction;
        hit.Distance = fraction * length;
        return hit;
    }

private:
    const PhysicsWorld& _world;
    uint32_t _mask;
    float _length;
    std::vector<RaycastHit2D>& _hits;
};

// Keeps only the hit RaycastAll would put first. Box2D is told to cut the ray just beyond
// the best hit so far, which spares the rest of the tree; the cut is left a little long
// because the shape tests compare against it in float, and a hit level with the best (a
// collider made earlier, at the same distance) must still be seen. Ties keep the first
// reported, as RaycastAll's sort of a handful of hits does.
class PhysicsWorld::NearestRayCollector final : public b2RayCastCallback
{
public:
    NearestRayCollector(const PhysicsWorld& world, uint32_t mask, float length, RaycastHit2D& best)
        : _world(world), _mask(mask), _length(length), _best(best)
    {
    }

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override
    {
        Collider2D& c = ColliderOf(fixture);
        if (!_world.Accepts(c, fixture->IsSensor(), _mask))
            return -1.0f;
        const RaycastHit2D hit = RayCollector::MakeHit(c, point, normal, fraction, _length);
        if (!_best || Nearer(hit, _best))
            _best = hit;
        return Cut(_best.Fraction);
    }

    // Where to cut a ray whose best hit so far is at `fraction`.
    static float Cut(float fraction) { return std::min(1.0f, fraction * (1.0f + 1e-4f) + 1e-6f); }

private:
    const PhysicsWorld& _world;
    uint32_t _mask;
    float _length;
    RaycastHit2D& _best;
};

class PhysicsWorld::AabbCollector final : public b2QueryCallback
{
public:
    explicit AabbCollector(std::vector<b2Fixture*>& fixtures) : _fixtures(fixtures) { _fixtures.clear(); }
    bool ReportFixture(b2Fixture* fixture) override
    {
        _fixtures.push_back(fixture);
        return true;
    }

private:
    std::vector<b2Fixture*>& _fixtures;
};

bool PhysicsWorld::Accepts(const Collider2D& collider, bool sensor, uint32_t layerMask) const
{
    if ((layerMask & Layers::Mask(collider.GetGameObject().Layer())) == 0)
        return false;
    return QueriesHitTriggers || !sensor;
}

void PhysicsWorld::SortAndDeduplicate(std::vector<RaycastHit2D>& hits) const
{
    std::sort(hits.begin(), hits.end(), Nearer);
    // One hit per collider (a capsule has several shapes): the nearest stays.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < hits.size(); ++i)
    {
        bool seen = false;
        for (std::size_t j = 0; j < kept && !seen; ++j)
            seen = hits[j].Collider == hits[i].Collider;
        if (!seen)
            hits[kept++] = hits[i];
    }
    hits.resize(kept);
}

void PhysicsWorld::AddStartOverlaps(const Vec2& origin, const Vec2& direction, uint32_t layerMask,
                                    std::vector<RaycastHit2D>& hits)
{
    if (!QueriesStartInColliders)
        return;
    b2AABB box;
    box.lowerBound = gm::ToB2(origin - Vec2(b2_linearSlop));
    box.upperBound = gm::ToB2(origin + Vec2(b2_linearSlop));
    AabbCollector collector(_scratchFixtures);
    _world.QueryAABB(&collector, box);
    for (b2Fixture* f : _scratchFixtures)
    {
        Collider2D& c = ColliderOf(f);
        if (!Accepts(c, f->IsSensor(), layerMask) || !f->TestPoint(gm::ToB2(origin)))
            continue;
        RaycastHit2D hit;
        hit.Collider = &c;
        hit.Rigidbody = c.AttachedRigidbody();
        hit.Point = origin;
        hit.Centroid = origin;
        hit.Normal = -direction;
        hits.push_back(hit);
    }
}

RaycastHit2D PhysicsWorld::Raycast(const Vec2& origin, const Vec2& direction, float distance,
                                   uint32_t layerMask)
{
    // What RaycastAll would put first, without collecting and sorting the rest: the callers
    // (ground probes, particles) cast every frame and only want the nearest.
    RaycastHit2D best;
    if (!Finite(origin))
        return best;
    FlushQueue();
    const float length = std::isnan(distance) ? 0.0f : std::clamp(distance, 0.0f, kLongestCast);
    const float norm = glm::length(direction);
    const Vec2 dir = norm > 1e-9f && std::isfinite(norm) ? direction / norm : Vec2(0.0f);
    _scratchHits.clear();
    AddStartOverlaps(origin, dir, layerMask, _scratchHits);
    for (const RaycastHit2D& hit : _scratchHits)
        if (!best || Nearer(hit, best))
            best = hit;
    if (length > 0.0f && dir != Vec2(0.0f))
    {
        NearestRayCollector collector(*this, layerMask, length, best);
        _world.RayCast(&collector, gm::ToB2(origin), gm::ToB2(origin + dir * length));
    }
    return best;
}

void PhysicsWorld::RaycastAll(const Vec2& origin, const Vec2& direction, float distance, uint32_t layerMask,
                              std::vector<RaycastHit2D>& hits)
{
    hits.clear();
    if (!Finite(origin))
        return;
    FlushQueue();
    const float length = std::isnan(distance) ? 0.0f : std::clamp(distance, 0.0f, kLongestCast);
    const float norm = glm::length(direction);
    const Vec2 dir = norm > 1e-9f && std::isfinite(norm) ? direction / norm : Vec2(0.0f);
    AddStartOverlaps(origin, dir, layerMask, hits);
    if (length > 0.0f && dir != Vec2(0.0f))
    {
        RayCollector collector(*this, layerMask, length, hits);
        _world.RayCast(&collector, gm::ToB2(origin), gm::ToB2(origin + dir * length));
    }
    SortAndDeduplicate(hits);
}

void PhysicsWorld::CircleCastAll(const Vec2& origin, float radius, const Vec2& direction, float distance,
                                 uint32_t layerMask, std::vector<RaycastHit2D>& hits)
{
    hits.clear();
    if (!Finite(origin) || !std::isfinite(radius))
        return;
    FlushQueue();
    radius = std::abs(radius);
    const float length = std::isnan(distance) ? 0.0f : std::clamp(distance, 0.0f, kLongestCast);
    const float norm = glm::length(direction);
    const Vec2 dir = norm > 1e-9f && std::isfinite(norm) ? direction / norm : Vec2(0.0f);
    const Vec2 end = origin + dir * length;
    const float reach = radius + b2_polygonRadius;
    b2AABB box;
    box.lowerBound = gm::ToB2(glm::min(origin, end) - Vec2(reach));
    box.upperBound = gm::ToB2(glm::max(origin, end) + Vec2(reach));
    AabbCollector collector(_scratchFixtures);
    _world.QueryAABB(&collector, box);

    b2CircleShape probe;
    probe.m_radius = radius;
    const b2Transform start(gm::ToB2(origin), b2Rot(0.0f));
    for (b2Fixture* f : _scratchFixtures)
    {
        Collider2D& c = ColliderOf(f);
        if (!Accepts(c, f->IsSensor(), layerMask))
            continue;
        const b2Transform& xf = f->GetBody()->GetTransform();
        if (b2TestOverlap(&probe, 0, f->GetShape(), 0, start, xf))
        {
            if (!QueriesStartInColliders)
                continue;
            RaycastHit2D hit;
            hit.Collider = &c;
            hit.Rigidbody = c.AttachedRigidbody();
            hit.Point = c.ClosestPoint(origin);
            hit.Centroid = origin;
            hit.Normal = -dir;
            hits.push_back(hit);
            continue;
        }
        if (length <= 0.0f || dir == Vec2(0.0f))
            continue;
        b2ShapeCastInput input;
        input.proxyA.Set(f->GetShape(), 0);
        input.proxyB.Set(&probe, 0);
        input.transformA = xf;
        input.transformB = start;
        input.translationB = gm::ToB2(end - origin);
        b2ShapeCastOutput output;
        if (!b2ShapeCast(&output, &input))
            continue;
        RaycastHit2D hit;
        hit.Collider = &c;
        hit.Rigidbody = c.AttachedRigidbody();
        hit.Point = FromB2(output.point);
        hit.Normal = FromB2(output.normal);
        hit.Fraction = output.lambda;
        hit.Distance = output.lambda * length;
        hit.Centroid = origin + dir * hit.Distance;
        hits.push_back(hit);
    }
    SortAndDeduplicate(hits);
}

RaycastHit2D PhysicsWorld::CircleCast(const Vec2& origin, float radius, const Vec2& direction, float distance,
                                      uint32_t layerMask)
{
    CircleCastAll(origin, radius, direction, distance, layerMask, _scratchHits);
    return _scratchHits.empty() ? RaycastHit2D{} : _scratchHits.front();
}

Collider2D* PhysicsWorld::OverlapPoint(const Vec2& point, uint32_t layerMask)
{
    if (!Finite(point))
        return nullptr;
    FlushQueue();
    b2AABB box;
    box.lowerBound = gm::ToB2(point - Vec2(b2_linearSlop));
    box.upperBound = gm::ToB2(point + Vec2(b2_linearSlop));
    AabbCollector collector(_scratchFixtures);
    _world.QueryAABB(&collector, box);
    Collider2D* best = nullptr;
    for (b2Fixture* f : _scratchFixtures)
    {
        Collider2D& c = ColliderOf(f);
        if (Accepts(c, f->IsSensor(), layerMask) && f->TestPoint(gm::ToB2(point)) &&
            (!best || c.Id() < best->Id()))
            best = &c;
    }
    return best;
}
} // namespace gm
