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

// Raycast's one walk of Box2D's tree: the nearest of the colliders containing the ray's start
// and of the ray's own hits, as RaycastAll would put first (its list holds the starting
// overlaps, then the ray's hits in the order Box2D reports them; ties keep the first listed,
// as its sort of a handful of hits does). Every collider containing the start is visited on
// the way, since the box the walk tests nodes against always holds the start.
//
// The walk is told to cut the ray just beyond the best so far, which spares the rest of the
// tree; the cut is left a little long because the shape tests compare against it in float,
// and a hit level with the best (a collider made earlier, at the same distance) must still
// be seen.
class PhysicsWorld::NearestRayWalk
{
public:
    NearestRayWalk(const PhysicsWorld& world, uint32_t mask, float length, const Vec2& origin,
                   const Vec2& direction)
        : _world(world), _broadPhase(world._world.GetContactManager().m_broadPhase), _mask(mask),
          _length(length), _origin(gm::ToB2(origin)), _against(-direction)
    {
    }

    // Walks the tree along the ray from `input.p1` to `input.p2`.
    RaycastHit2D Run(const b2RayCastInput& input)
    {
        _broadPhase.RayCast(this, input);
        return Result();
    }

    // The nearest of what the shapes offered so far.
    RaycastHit2D Result() const
    {
        if (_start && (!_ray || !Nearer(_ray, _start)))
            return _start;
        return _ray;
    }

    // Box2D's tree calls this for each shape whose box the ray may cross.
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId)
    {
        const auto* proxy = static_cast<const b2FixtureProxy*>(_broadPhase.GetUserData(proxyId));
        b2Fixture* fixture = proxy->fixture;
        Collider2D& c = ColliderOf(fixture);
        if (!_world.Accepts(c, fixture->IsSensor(), _mask))
            return -1.0f;
        if (_world.QueriesStartInColliders && fixture->TestPoint(_origin) &&
            (!_start || c.Id() < _start.Collider->Id()))
            _start = StartHit(c);
        b2RayCastOutput output;
        if (fixture->RayCast(&output, input, proxy->childIndex))
        {
            // The point as Box2D's own world ray cast works it out.
            const float fraction = output.fraction;
            const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
            const RaycastHit2D hit = RayCollector::MakeHit(c, point, output.normal, fraction, _length);
            if (!_ray || Nearer(hit, _ray))
                _ray = hit;
        }
        if (!_start && !_ray)
            return input.maxFraction;
        return Cut(_start ? 0.0f : _ray.Fraction);
    }

    // Where to cut a ray whose best hit so far is at `fraction`.
    static float Cut(float fraction) { return std::min(1.0f, fraction * (1.0f + 1e-4f) + 1e-6f); }

private:
    RaycastHit2D StartHit(Collider2D& c) const
    {
        RaycastHit2D hit;
        hit.Collider = &c;
        hit.Rigidbody = c.AttachedRigidbody();
        hit.Point = FromB2(_origin);
        hit.Centroid = hit.Point;
        hit.Normal = _against;
        return hit;
    }

    const PhysicsWorld& _world;
    const b2BroadPhase& _broadPhase;
    uint32_t _mask;
    float _length;
    b2Vec2 _origin;
    Vec2 _against;
    // The nearest starting overlap (all at distance 0: the oldest collider) and ray hit.
    RaycastHit2D _start;
    RaycastHit2D _ray;
};

// Two NearestRayWalks in one walk of the tree. Box2D's ray walk goes down the tree depth
// first, child two before child one, and offers a shape to the ray when the shape's box
// overlaps the ray's box (cut where the ray was last told to stop) and its line crosses
// the shape's box. A box query over both rays whole goes down in the same order past every
// node either ray could reach, so each ray is offered the shapes it would be offered alone,
// in the same order and with the same cut, when each shape is put to the ray's own two
// tests (worked out as the ray walk does). Those tests are not made again for the nodes
// above a shape: a node's box holds the boxes below it, and the box a ray is cut to only
// shrinks, so a shape whose box passes had its parents pass too. The one gap is float
// rounding in the line test, for a ray running along a box's edge to the last bit: the
// shape inside lies off that edge (polygons and edges keep a skin inside their box), so
// it offers the ray nothing either way.
class PhysicsWorld::RayPairWalk
{
public:
    RayPairWalk(const PhysicsWorld& world, uint32_t mask, float length, const Vec2& originA,
                const Vec2& originB, const Vec2& direction)
        : _broadPhase(world._world.GetContactManager().m_broadPhase),
          _lanes{Lane(NearestRayWalk(world, mask, length, originA, direction)),
                 Lane(NearestRayWalk(world, mask, length, originB, direction))}
    {
    }

    std::array<RaycastHit2D, 2> Run(const b2RayCastInput& inputA, const b2RayCastInput& inputB)
    {
        _lanes[0].Begin(inputA);
        _lanes[1].Begin(inputB);
        b2AABB both;
        both.Combine(_lanes[0].box, _lanes[1].box);
        _broadPhase.Query(this, both);
        return {_lanes[0].walk.Result(), _lanes[1].walk.Result()};
    }

    // Box2D's tree calls this for each shape whose box overlaps both rays' box.
    bool QueryCallback(int32 proxyId)
    {
        const b2AABB& box = _broadPhase.GetFatAABB(proxyId);
        bool going = false;
        for (Lane& lane : _lanes)
        {
            if (!lane.done && lane.Crosses(box))
                lane.Offer(proxyId);
            going = going || !lane.done;
        }
        return going;
    }

private:
    // One ray's part of b2DynamicTree::RayCast, step for step.
    struct Lane
    {
        explicit Lane(NearestRayWalk w) : walk(w) {}

        void Begin(const b2RayCastInput& in)
        {
            input = in;
            b2Vec2 r = input.p2 - input.p1;
            r.Normalize();
            v = b2Cross(1.0f, r);
            absV = b2Abs(v);
            CutAt(input.maxFraction);
        }

        void CutAt(float maxFraction)
        {
            input.maxFraction = maxFraction;
            const b2Vec2 t = input.p1 + maxFraction * (input.p2 - input.p1);
            box.lowerBound = b2Min(input.p1, t);
            box.upperBound = b2Max(input.p1, t);
        }

        bool Crosses(const b2AABB& shapeBox) const
        {
            if (!b2TestOverlap(shapeBox, box))
                return false;
            const b2Vec2 c = shapeBox.GetCenter();
            const b2Vec2 h = shapeBox.GetExtents();
            const float separation = b2Abs(b2Dot(v, input.p1 - c)) - b2Dot(absV, h);
            return !(separation > 0.0f);
        }

        void Offer(int32 proxyId)
        {
            const float value = walk.RayCastCallback(input, proxyId);
            if (value == 0.0f)
                done = true;
            else if (value > 0.0f)
                CutAt(value);
        }

        NearestRayWalk walk;
        b2RayCastInput input;
        b2Vec2 v;
        b2Vec2 absV;
        b2AABB box;
        bool done = false;
    };

    const b2BroadPhase& _broadPhase;
    std::array<Lane, 2> _lanes;
};

// Gathers the fixtures whose tree boxes meet the query box. Box2D fattens those boxes, so each
// fixture is only a candidate and the caller must still test its shape. The constructor empties
// the vector, which keeps fixtures of an earlier query out of this one.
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

// A layer mask of 0 accepts nothing. Sensor fixtures pass only while QueriesHitTriggers is set.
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

// Box2D's ray test reports nothing for a circle or polygon the ray starts inside, so those hits
// are appended here. They keep distance and fraction 0, and their normal points back along the
// ray.
void PhysicsWorld::AddStartOverlaps(const Vec2& origin, const Vec2& direction, uint32_t layerMask,
                                    std::vector<RaycastHit2D>& hits)
{
    if (!QueriesStartInColliders)
        return;
    // The slop only gives the query box some area; TestPoint decides whether the origin is really
    // inside.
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
    if (length > 0.0f && dir != Vec2(0.0f))
    {
        b2RayCastInput input;
        input.p1 = gm::ToB2(origin);
        input.p2 = gm::ToB2(origin + dir * length);
        input.maxFraction = 1.0f;
        NearestRayWalk walk(*this, layerMask, length, origin, dir);
        return walk.Run(input);
    }
    // No ray to walk: only what contains the start.
    _scratchHits.clear();
    AddStartOverlaps(origin, dir, layerMask, _scratchHits);
    for (const RaycastHit2D& hit : _scratchHits)
        if (!best || Nearer(hit, best))
            best = hit;
    return best;
}

std::array<RaycastHit2D, 2> PhysicsWorld::RaycastPair(const Vec2& originA, const Vec2& originB,
                                                      const Vec2& direction, float distance,
                                                      uint32_t layerMask)
{
    const float length = std::isnan(distance) ? 0.0f : std::clamp(distance, 0.0f, kLongestCast);
    const float norm = glm::length(direction);
    const Vec2 dir = norm > 1e-9f && std::isfinite(norm) ? direction / norm : Vec2(0.0f);
    if (!Finite(originA) || !Finite(originB) || length <= 0.0f || dir == Vec2(0.0f))
    {
        // Nothing to walk along for at least one of them: as two casts.
        const RaycastHit2D a = Raycast(originA, direction, distance, layerMask);
        const RaycastHit2D b = Raycast(originB, direction, distance, layerMask);
        return {a, b};
    }
    FlushQueue();
    b2RayCastInput inputA;
    inputA.p1 = gm::ToB2(originA);
    inputA.p2 = gm::ToB2(originA + dir * length);
    inputA.maxFraction = 1.0f;
    b2RayCastInput inputB;
    inputB.p1 = gm::ToB2(originB);
    inputB.p2 = gm::ToB2(originB + dir * length);
    inputB.maxFraction = 1.0f;
    RayPairWalk walk(*this, layerMask, length, originA, originB, dir);
    return walk.Run(inputA, inputB);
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
    // Box2D's shape tests count a polygon's skin as part of it, so the search box grows by the
    // skin as well as the radius. It encloses the whole sweep: from (0, 0) to (10, 0) with radius
    // 1 it spans about (-1, -1) to (11, 1).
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
        // A circle that already touches the collider is a hit at distance 0. With
        // QueriesStartInColliders off the collider is left out altogether, even if the sweep would
        // go deeper into it.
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
        // The collider stays still as A and the probe moves as B, so lambda is the part of the
        // sweep done at contact. With length 10 and lambda 0.25 the distance is 2.5, and the
        // centroid lies 2.5 units along dir from the origin.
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

// Where several colliders cover the point, the lowest id wins, so the answer does not depend on
// the tree's order.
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
