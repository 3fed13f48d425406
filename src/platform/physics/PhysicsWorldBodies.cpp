/*
 * Puts colliders and rigidbodies into the Box2D world and takes them out again. Queue only notes a
 * collider; FlushQueue later hands it to Attach, which picks a host (the rigidbody found by
 * GetComponentInParent, else a static body of the collider's own) and builds the fixtures there.
 * CreateBody and DestroyBody put the colliders concerned back in the queue, so they change host at
 * a later flush. A PhysicsBody record is in the world while its body pointer is set; Box2D's user
 * data points at the record, so it must not move in memory meanwhile.
 */
#include "platform/core/GameObject.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldInternals.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeList.h"

// Colliders and bodies joining and leaving the world: their Box2D bodies and fixtures.

namespace gm
{
using namespace physics_internal;

namespace
{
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
} // namespace

void PhysicsWorld::AddBody(PhysicsBody& record)
{
    _bodies.push_back({&record, &record.object->GetTransform()});
}

void PhysicsWorld::RemoveBody(const PhysicsBody& record)
{
    // From the back: the bodies that come and go (pooled bullets and props) are the newest.
    for (std::size_t i = _bodies.size(); i-- > 0;)
        if (_bodies[i].record == &record)
        {
            // Erasing, rather than swapping with the last entry, keeps the oldest-first order the
            // step's walk relies on.
            _bodies.erase(_bodies.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void PhysicsWorld::Queue(Collider2D& collider)
{
    collider._world = this;
    if (collider._queued)
        return;
    // Detach clears this flag but leaves the entry in the queue. A collider detached and queued
    // again before a flush has two entries: the first attaches it and clears the flag, the second
    // is skipped.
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
            // CreateBody queues the collider again once the rigidbody has a body.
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
    host.layersChecked = false;
    // From the collider's space through the world into the host's: with an unrotated host at (10,
    // 0), the world point (12, 1) becomes (2, 1). The host's scale is not undone, so the shapes
    // carry it.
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
    // Box2D works the mass out anew from the densities as fixtures come and go, so ApplyMass has
    // to follow the last of them.
    if (host.rigidbody)
        host.rigidbody->ApplyMass();
}

void PhysicsWorld::DestroyFixtures(Collider2D& collider)
{
    PhysicsBody* host = collider._host;
    if (host)
        host->layersChecked = false;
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
    AddBody(record);
}

void PhysicsWorld::DestroyOwnBody(Collider2D& collider)
{
    PhysicsBody& record = collider._ownBody;
    if (!record.body)
        return;
    // Done while the body still exists, so that the collider keeps no pointers to fixtures freed
    // with it.
    if (collider._host == &record)
        DestroyFixtures(collider);
    RemoveBody(record);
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
    // Detaching comes first: destroying fixtures can make Box2D report ended contacts, and the
    // tracker must drop those as well.
    Detach(collider);
    _contacts.Forget(collider);
    // Ignored pairs are listed on both sides, so the other colliders must let go of this pointer
    // too.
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
    // DestroyFixtures has cleared the host, which BuildFixtures reads.
    collider._host = host;
    BuildFixtures(collider);
    _contacts.SetReshaping(false);
}

void PhysicsWorld::UpdateMaterial(Collider2D& collider)
{
    // Box2D mixes these values when a contact is made, so contacts already there keep the old
    // ones.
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
    // The rigidbody keeps degrees, Box2D wants radians: 180 becomes about 3.14.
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
    AddBody(record);
    rigidbody.ApplyMass();
    // The colliders below now move with this body.
    _scratchColliders.clear();
    rigidbody.GetGameObject().GetComponentsInChildren<Collider2D>(_scratchColliders);
    // Queued colliders stay on their present host until the flush, where Attach leaves alone those
    // whose host has not changed.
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
    // A collider with three fixtures appears three times in this list; matching its first fixture
    // takes it once. The colliders are gathered before any fixture is destroyed, since that
    // changes the list being walked.
    for (b2Fixture* f = record.body->GetFixtureList(); f; f = f->GetNext())
        if (Collider2D& c = ColliderOf(f); c._fixtures[0] == f)
            _scratchColliders.push_back(&c);
    for (Collider2D* c : _scratchColliders)
    {
        DestroyFixtures(*c);
        if (c->IsActiveAndEnabled())
            Queue(*c);
    }
    RemoveBody(record);
    _world.DestroyBody(record.body);
    record.body = nullptr;
    // A body created later for this rigidbody starts at rest unless a velocity is set meanwhile.
    rigidbody._velocity = Vec2(0.0f);
    rigidbody._angularVelocity = 0.0f;
}

void PhysicsWorld::RefreshBodyType(Rigidbody2D& rigidbody)
{
    if (b2Body* b = rigidbody._body.body)
    {
        // SetType also resets the mass, hence ApplyMass after it. With no body yet, CreateBody
        // will read the type.
        b->SetType(BodyTypeOf(rigidbody._type));
        rigidbody.ApplyMass();
    }
}
} // namespace gm
