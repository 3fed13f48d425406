#include "platform/physics/PhysicsWorld.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <box2d/b2_distance.h>
#include <cmath>
#include <stdexcept>

namespace gm
{
namespace
{
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Longer moves than these in one step are teleports, not motion: Box2D caps a body's
// travel per step, and a pooled object put back at its start must not sweep the level.
constexpr float kFollowDistance = 0.75f * b2_maxTranslation;
constexpr float kFollowTurn = 0.5f * b2_maxRotation;
// Casts longer than this are cut to it: Box2D's tree wants finite segments.
constexpr float kLongestCast = 1e5f;
// A collider's shape map may drift by float noise as its body turns; only real changes rebuild it.
constexpr float kFrameTolerance = 1e-5f;

PhysicsBody& RecordOf(b2Body* body)
{
    return *reinterpret_cast<PhysicsBody*>(body->GetUserData().pointer);
}

b2BodyType BodyTypeOf(RigidbodyType2D type)
{
    switch (type)
    {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    case RigidbodyType2D::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

float WrapAngle(float radians)
{
    const float twoPi = 2.0f * b2_pi;
    radians = std::fmod(radians + b2_pi, twoPi);
    if (radians < 0.0f)
        radians += twoPi;
    return radians - b2_pi;
}

bool Finite(const Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const Vec2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}
bool Finite(const Quat& q)
{
    return std::isfinite(q.w) && Finite(Vec3(q.x, q.y, q.z));
}

// The inverse pose of the body a collider is on, from its object's transform as it stands.
Affine2 HostFrame(const PhysicsBody& host)
{
    const Transform& t = host.object->GetTransform();
    const Vec3 p = t.Position();
    return Affine2::InversePose(Vec2(p.x, p.y), PlanarAngle(t.Rotation()));
}

void Remember(PhysicsBody& record, const Transform& t)
{
    record.position = t.Position();
    record.rotation = t.Rotation();
    record.scale = t.LossyScale();
}
} // namespace

// Collects ray hits from Box2D's tree; only records, never touches the world.
class PhysicsWorld::RayCollector final : public b2RayCastCallback
{
public:
    RayCollector(const PhysicsWorld& world, uint32_t mask, float length, bool closestOnly,
                 std::vector<RaycastHit2D>& hits)
        : _world(world), _mask(mask), _length(length), _closestOnly(closestOnly), _hits(hits)
    {
    }

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override
    {
        Collider2D& c = ColliderOf(fixture);
        if (!_world.Accepts(c, fixture->IsSensor(), _mask))
            return -1.0f;
        RaycastHit2D hit;
        hit.Collider = &c;
        hit.Rigidbody = c.AttachedRigidbody();
        hit.Point = FromB2(point);
        hit.Centroid = hit.Point;
        hit.Normal = FromB2(normal);
        hit.Fraction = fraction;
        hit.Distance = fraction * _length;
        if (_closestOnly)
        {
            if (_hits.empty())
                _hits.push_back(hit);
            else
                _hits[0] = hit;
            return fraction;
        }
        _hits.push_back(hit);
        return 1.0f;
    }

private:
    const PhysicsWorld& _world;
    uint32_t _mask;
    float _length;
    bool _closestOnly;
    std::vector<RaycastHit2D>& _hits;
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

PhysicsWorld::PhysicsWorld(Scene& scene) : _scene(scene), _world(b2Vec2(0.0f, -9.81f))
{
    _world.SetContactFilter(&_filter);
    _world.SetContactListener(&_contacts);
    _world.SetAllowSleeping(false);
    _appliedFilterVersion = _filter.Version();
    _queue.reserve(128);
    _scratchColliders.reserve(64);
    _scratchFixtures.reserve(64);
    _scratchHits.reserve(64);
}

PhysicsWorld::~PhysicsWorld()
{
    // Whatever is still attached belongs to objects that moved to another scene: they lose
    // their Box2D objects with this world and join their new scene's world.
    std::vector<Collider2D*> colliders;
    std::vector<Rigidbody2D*> bodies;
    for (b2Body* b = _world.GetBodyList(); b; b = b->GetNext())
    {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (Collider2D& c = ColliderOf(f); c._fixtures[0] == f)
                colliders.push_back(&c);
        // A collider's own static body always carries its shapes, so the loop above found it.
        if (Rigidbody2D* rb = RecordOf(b).rigidbody)
            bodies.push_back(rb);
    }
    for (auto& h : _queue)
        if (Collider2D* c = h.Get();
            c && c->_queued && std::find(colliders.begin(), colliders.end(), c) == colliders.end())
            colliders.push_back(c);
    for (Collider2D* c : colliders)
    {
        _contacts.Forget(*c);
        c->_fixtures = {};
        c->_fixtureCount = 0;
        c->_host = nullptr;
        c->_ownBody.body = nullptr;
        c->_queued = false;
        c->_world = nullptr;
    }
    for (Rigidbody2D* rb : bodies)
    {
        // Moving scenes is not switching off: the body goes on as it was.
        rb->_velocity = FromB2(rb->_body.body->GetLinearVelocity());
        rb->_angularVelocity = glm::degrees(rb->_body.body->GetAngularVelocity());
        rb->_body.body = nullptr;
        rb->_world = nullptr;
    }
    for (Rigidbody2D* rb : bodies)
        if (&rb->GetScene() != &_scene && rb->IsActiveAndEnabled())
        {
            rb->_world = &Of(rb->GetScene());
            rb->_world->CreateBody(*rb);
        }
    for (Collider2D* c : colliders)
        if (&c->GetScene() != &_scene && c->IsActiveAndEnabled())
            Of(c->GetScene()).Queue(*c);
}

PhysicsWorld& PhysicsWorld::Of(Scene& scene)
{
    if (IScenePhysics* physics = scene.Physics())
    {
        if (auto* world = dynamic_cast<PhysicsWorld*>(physics))
            return *world;
        log::Error("Scene \"{}\" already runs another physics implementation", scene.Name());
        throw std::logic_error("scene physics is not a PhysicsWorld");
    }
    auto world = std::make_unique<PhysicsWorld>(scene);
    PhysicsWorld& ref = *world;
    scene.SetPhysics(std::move(world));
    return ref;
}

// --- Stepping -------------------------------------------------------------------------

void PhysicsWorld::Step(float dt)
{
    if (!(dt > 0.0f))
        return;
    _contacts.BeforeStep();
    FlushQueue();
    if (_filter.Version() != _appliedFilterVersion)
        RefilterAll();
    PushTransforms(dt);
    _world.Step(dt, kVelocityIterations, kPositionIterations);
    WriteBack();
    _contacts.AfterStep(_world);
}

void PhysicsWorld::DispatchContacts()
{
    _contacts.Dispatch();
}

void PhysicsWorld::SyncTransforms()
{
    FlushQueue();
    PushTransforms(0.0f);
}

void PhysicsWorld::PushTransforms(float dt)
{
    for (b2Body* b = _world.GetBodyList(); b; b = b->GetNext())
        PushTransform(RecordOf(b), dt);
}

void PhysicsWorld::PushTransform(PhysicsBody& record, float dt)
{
    b2Body* body = record.body;
    const Transform& t = record.object->GetTransform();
    const Vec3 p = t.Position();
    const Quat q = t.Rotation();
    const Vec3 s = t.LossyScale();
    record.followed = false;
    const bool frameChanged = q != record.rotation || s != record.scale;
    // A transform gone to NaN would poison the whole world: the body keeps its last pose.
    if ((p != record.position || frameChanged) && Finite(p) && Finite(q) && Finite(s))
    {
        record.position = p;
        record.rotation = q;
        record.scale = s;
        const float angle = PlanarAngle(q);
        const b2Vec2 target(p.x, p.y);
        const b2Vec2 delta = target - body->GetPosition();
        const float turn = WrapAngle(angle - body->GetAngle());
        if (body->GetType() == b2_kinematicBody && dt > 0.0f && delta.Length() <= kFollowDistance &&
            std::abs(turn) <= kFollowTurn)
        {
            // Moving by velocity rather than teleporting: what it pushes is pushed properly.
            record.followed = true;
            record.savedVelocity = body->GetLinearVelocity();
            record.savedAngularVelocity = body->GetAngularVelocity();
            body->SetLinearVelocity((1.0f / dt) * delta);
            body->SetAngularVelocity(turn / dt);
        }
        else
        {
            body->SetTransform(target, angle);
            record.bodyPosition = target;
            record.bodyAngle = angle;
        }
    }
    if (record.rigidbody && body->GetType() == b2_dynamicBody)
    {
        const RigidbodyConstraints2D constraints = record.rigidbody->Constraints();
        const bool freezeX = HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionX);
        const bool freezeY = HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionY);
        // Box2D's fixed rotation only stops torques; a spin set by hand would still turn it.
        if (HasConstraint(constraints, RigidbodyConstraints2D::FreezeRotation))
            body->SetAngularVelocity(0.0f);
        if (freezeX || freezeY)
        {
            b2Vec2 v = body->GetLinearVelocity();
            if (freezeX)
                v.x = 0.0f;
            if (freezeY)
                v.y = 0.0f;
            body->SetLinearVelocity(v);
            record.preStepPosition = body->GetPosition();
        }
    }
    RefreshColliders(record, frameChanged);
}

void PhysicsWorld::RefreshColliders(PhysicsBody& record, bool frameChanged)
{
    _scratchColliders.clear();
    for (b2Fixture* f = record.body->GetFixtureList(); f; f = f->GetNext())
        if (Collider2D& c = ColliderOf(f); c._fixtures[0] == f)
            _scratchColliders.push_back(&c);
    for (Collider2D* c : _scratchColliders)
    {
        if (frameChanged || &c->GetGameObject() != record.object)
        {
            const Affine2 frame = c->LocalToWorld().Then(HostFrame(record));
            if (!frame.NearlyEquals(c->_frame, kFrameTolerance))
                Reshape(*c);
        }
        if (c->_layer != c->GetGameObject().Layer())
        {
            c->_layer = c->GetGameObject().Layer();
            Refilter(*c);
        }
    }
}

void PhysicsWorld::WriteBack()
{
    for (b2Body* b = _world.GetBodyList(); b; b = b->GetNext())
    {
        if (b->GetType() == b2_staticBody)
            continue;
        PhysicsBody& record = RecordOf(b);
        if (record.followed)
        {
            b->SetLinearVelocity(record.savedVelocity);
            b->SetAngularVelocity(record.savedAngularVelocity);
            record.followed = false;
            record.bodyPosition = b->GetPosition();
            record.bodyAngle = b->GetAngle();
            continue;
        }
        if (record.rigidbody && b->GetType() == b2_dynamicBody)
        {
            const RigidbodyConstraints2D constraints = record.rigidbody->Constraints();
            const bool freezeX = HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionX);
            const bool freezeY = HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionY);
            if (freezeX || freezeY)
            {
                b2Vec2 pos = b->GetPosition();
                b2Vec2 v = b->GetLinearVelocity();
                if (freezeX)
                {
                    pos.x = record.preStepPosition.x;
                    v.x = 0.0f;
                }
                if (freezeY)
                {
                    pos.y = record.preStepPosition.y;
                    v.y = 0.0f;
                }
                if (pos != b->GetPosition())
                    b->SetTransform(pos, b->GetAngle());
                b->SetLinearVelocity(v);
            }
        }
        const b2Vec2 pos = b->GetPosition();
        const float angle = b->GetAngle();
        if (pos == record.bodyPosition && angle == record.bodyAngle)
            continue;
        Transform& t = record.object->GetTransform();
        const Vec3 old = t.Position();
        t.SetPosition(Vec3(pos.x, pos.y, old.z));
        if (angle != record.bodyAngle)
            t.SetRotation(
                glm::normalize(glm::angleAxis(angle - record.bodyAngle, Vec3(0, 0, 1)) * t.Rotation()));
        record.bodyPosition = pos;
        record.bodyAngle = angle;
        Remember(record, t);
    }
}

// --- Settings ---------------------------------------------------------------------------

Vec2 PhysicsWorld::Gravity() const
{
    return FromB2(_world.GetGravity());
}
void PhysicsWorld::SetGravity(const Vec2& gravity)
{
    _world.SetGravity(ToB2(gravity));
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    _filter.SetLayersCollide(layerA, layerB, !ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const
{
    return !_filter.LayersCollide(layerA, layerB);
}

uint32_t PhysicsWorld::GetLayerCollisionMask(int layer) const
{
    return _filter.CollisionMask(layer);
}
void PhysicsWorld::SetLayerCollisionMask(int layer, uint32_t mask)
{
    _filter.SetCollisionMask(layer, mask);
}

void PhysicsWorld::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore)
{
    if (&a == &b)
        return;
    if (&a.GetScene() != &_scene || &b.GetScene() != &_scene)
    {
        log::Error("Colliders \"{}\" and \"{}\" are not both in scene \"{}\": their collision is not changed",
                   a.GetGameObject().Name(), b.GetGameObject().Name(), _scene.Name());
        return;
    }
    a._world = this;
    b._world = this;
    const bool ignored = std::find(a._ignored.begin(), a._ignored.end(), &b) != a._ignored.end();
    if (ignore == ignored)
        return;
    if (ignore)
    {
        a._ignored.push_back(&b);
        b._ignored.push_back(&a);
    }
    else
    {
        std::erase(a._ignored, &b);
        std::erase(b._ignored, &a);
    }
    Refilter(a);
    Refilter(b);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const
{
    return a.IgnoresCollisionWith(b);
}

void PhysicsWorld::Refilter(Collider2D& collider)
{
    for (int i = 0; i < collider._fixtureCount; ++i)
        collider._fixtures[static_cast<std::size_t>(i)]->Refilter();
}

void PhysicsWorld::RefilterAll()
{
    for (b2Body* b = _world.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            f->Refilter();
    _appliedFilterVersion = _filter.Version();
}

// --- Colliders and bodies ---------------------------------------------------------------

void PhysicsWorld::Queue(Collider2D& collider)
{
    collider._world = this;
    if (collider._queued)
        return;
    collider._queued = true;
    _queue.emplace_back(collider);
}

void PhysicsWorld::FlushQueue()
{
    if (_queue.empty())
        return;
    for (std::size_t i = 0; i < _queue.size(); ++i)
    {
        Collider2D* c = _queue[i].Get();
        if (!c || !c->_queued)
            continue;
        c->_queued = false;
        if (c->IsActiveAndEnabled())
            Attach(*c);
    }
    _queue.clear();
}

void PhysicsWorld::Attach(Collider2D& collider)
{
    PhysicsBody* host = nullptr;
    if (Rigidbody2D* rb = collider.GetGameObject().GetComponentInParent<Rigidbody2D>())
    {
        // A body out of the world takes its colliders out with it.
        if (!rb->_body.body)
        {
            Detach(collider);
            return;
        }
        host = &rb->_body;
    }
    else
    {
        if (!collider._ownBody.body)
            CreateOwnBody(collider);
        host = &collider._ownBody;
    }
    if (collider._host == host && collider._fixtureCount > 0)
        return;
    DestroyFixtures(collider);
    if (host != &collider._ownBody)
        DestroyOwnBody(collider);
    collider._host = host;
    BuildFixtures(collider);
}

void PhysicsWorld::BuildFixtures(Collider2D& collider)
{
    PhysicsBody& host = *collider._host;
    collider._frame = collider.LocalToWorld().Then(HostFrame(host));
    ShapeList shapes;
    collider.BuildShapes(collider._frame, shapes);
    for (int i = 0; i < shapes.Count(); ++i)
    {
        b2FixtureDef def;
        def.shape = &shapes.Shape(i);
        def.density = 1.0f;
        def.friction = collider._friction;
        def.restitution = collider._bounciness;
        def.isSensor = collider._isTrigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
        collider._fixtures[static_cast<std::size_t>(i)] = host.body->CreateFixture(&def);
    }
    collider._fixtureCount = shapes.Count();
    collider._layer = collider.GetGameObject().Layer();
    if (host.rigidbody)
        host.rigidbody->ApplyMass();
}

void PhysicsWorld::DestroyFixtures(Collider2D& collider)
{
    PhysicsBody* host = collider._host;
    if (host && host->body)
        for (int i = 0; i < collider._fixtureCount; ++i)
            host->body->DestroyFixture(collider._fixtures[static_cast<std::size_t>(i)]);
    collider._fixtures = {};
    collider._fixtureCount = 0;
    collider._host = nullptr;
    if (host && host->rigidbody)
        host->rigidbody->ApplyMass();
}

void PhysicsWorld::CreateOwnBody(Collider2D& collider)
{
    const Transform& t = collider.GetTransform();
    const Vec3 p = t.Position();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(p.x, p.y);
    def.angle = PlanarAngle(t.Rotation());
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider._ownBody);
    PhysicsBody& record = collider._ownBody;
    record = PhysicsBody{};
    record.body = _world.CreateBody(&def);
    record.object = &collider.GetGameObject();
    record.bodyPosition = def.position;
    record.bodyAngle = def.angle;
    Remember(record, t);
}

void PhysicsWorld::DestroyOwnBody(Collider2D& collider)
{
    PhysicsBody& record = collider._ownBody;
    if (!record.body)
        return;
    if (collider._host == &record)
        DestroyFixtures(collider);
    _world.DestroyBody(record.body);
    record.body = nullptr;
}

void PhysicsWorld::Detach(Collider2D& collider)
{
    collider._queued = false;
    DestroyFixtures(collider);
    DestroyOwnBody(collider);
}

void PhysicsWorld::Forget(Collider2D& collider)
{
    Detach(collider);
    _contacts.Forget(collider);
    for (Collider2D* other : collider._ignored)
        std::erase(other->_ignored, &collider);
    collider._ignored.clear();
}

void PhysicsWorld::Reshape(Collider2D& collider)
{
    PhysicsBody* host = collider._host;
    if (!host || collider._fixtureCount == 0)
        return;
    _contacts.SetReshaping(true);
    DestroyFixtures(collider);
    collider._host = host;
    BuildFixtures(collider);
    _contacts.SetReshaping(false);
}

void PhysicsWorld::UpdateMaterial(Collider2D& collider)
{
    for (int i = 0; i < collider._fixtureCount; ++i)
    {
        b2Fixture* f = collider._fixtures[static_cast<std::size_t>(i)];
        f->SetFriction(collider._friction);
        f->SetRestitution(collider._bounciness);
    }
}

void PhysicsWorld::CreateBody(Rigidbody2D& rigidbody)
{
    if (rigidbody._body.body)
        return;
    const Transform& t = rigidbody.GetTransform();
    const Vec3 p = t.Position();
    b2BodyDef def;
    def.type = BodyTypeOf(rigidbody._type);
    def.position.Set(p.x, p.y);
    def.angle = PlanarAngle(t.Rotation());
    def.linearVelocity = gm::ToB2(rigidbody._velocity);
    def.angularVelocity = glm::radians(rigidbody._angularVelocity);
    def.linearDamping = rigidbody._linearDrag;
    def.angularDamping = rigidbody._angularDrag;
    def.gravityScale = rigidbody._gravityScale;
    def.fixedRotation = HasConstraint(rigidbody._constraints, RigidbodyConstraints2D::FreezeRotation);
    def.bullet = rigidbody._detection == CollisionDetectionMode2D::Continuous;
    def.allowSleep = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rigidbody._body);
    PhysicsBody& record = rigidbody._body;
    record = PhysicsBody{};
    record.body = _world.CreateBody(&def);
    record.object = &rigidbody.GetGameObject();
    record.rigidbody = &rigidbody;
    record.bodyPosition = def.position;
    record.bodyAngle = def.angle;
    Remember(record, t);
    rigidbody.ApplyMass();
    // The colliders below now move with this body.
    _scratchColliders.clear();
    rigidbody.GetGameObject().GetComponentsInChildren<Collider2D>(_scratchColliders);
    for (Collider2D* c : _scratchColliders)
        if (c->IsActiveAndEnabled())
            Queue(*c);
}

void PhysicsWorld::DestroyBody(Rigidbody2D& rigidbody)
{
    PhysicsBody& record = rigidbody._body;
    if (!record.body)
        return;
    _scratchColliders.clear();
    for (b2Fixture* f = record.body->GetFixtureList(); f; f = f->GetNext())
        if (Collider2D& c = ColliderOf(f); c._fixtures[0] == f)
            _scratchColliders.push_back(&c);
    for (Collider2D* c : _scratchColliders)
    {
        DestroyFixtures(*c);
        if (c->IsActiveAndEnabled())
            Queue(*c);
    }
    _world.DestroyBody(record.body);
    record.body = nullptr;
    rigidbody._velocity = Vec2(0.0f);
    rigidbody._angularVelocity = 0.0f;
}

void PhysicsWorld::RefreshBodyType(Rigidbody2D& rigidbody)
{
    if (b2Body* b = rigidbody._body.body)
    {
        b->SetType(BodyTypeOf(rigidbody._type));
        rigidbody.ApplyMass();
    }
}

// --- Queries ----------------------------------------------------------------------------

bool PhysicsWorld::Accepts(const Collider2D& collider, bool sensor, uint32_t layerMask) const
{
    if ((layerMask & Layers::Mask(collider.GetGameObject().Layer())) == 0)
        return false;
    return QueriesHitTriggers || !sensor;
}

void PhysicsWorld::SortAndDeduplicate(std::vector<RaycastHit2D>& hits) const
{
    auto byDistance = [](const RaycastHit2D& a, const RaycastHit2D& b)
    {
        if (a.Distance != b.Distance)
            return a.Distance < b.Distance;
        return a.Collider->Id() < b.Collider->Id();
    };
    std::sort(hits.begin(), hits.end(), byDistance);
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
    RaycastAll(origin, direction, distance, layerMask, _scratchHits);
    return _scratchHits.empty() ? RaycastHit2D{} : _scratchHits.front();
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
        RayCollector collector(*this, layerMask, length, false, hits);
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
