#include "platform/physics/PhysicsWorld.h"

#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorldInternals.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

// The world's life and its step: bodies following their transforms in, poses written back out.
// Colliders and bodies joining and leaving are in PhysicsWorldBodies.cpp, the collision
// filter and contact callbacks in PhysicsWorldContacts.cpp, the queries in PhysicsWorldQueries.cpp.

namespace gm
{
using namespace physics_internal;

namespace
{
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Longer moves than these in one step are teleports, not motion: Box2D caps a body's
// travel per step, and a pooled object put back at its start must not sweep the level.
constexpr float kFollowDistance = 0.75f * b2_maxTranslation;
constexpr float kFollowTurn = 0.5f * b2_maxRotation;
// A collider's shape map may drift by float noise as its body turns; only real changes rebuild it.
constexpr float kFrameTolerance = 1e-5f;

float WrapAngle(float radians)
{
    const float twoPi = 2.0f * b2_pi;
    radians = std::fmod(radians + b2_pi, twoPi);
    if (radians < 0.0f)
        radians += twoPi;
    return radians - b2_pi;
}
} // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : _scene(scene), _world(b2Vec2(0.0f, -9.81f))
{
    _world.SetContactFilter(&_filter);
    _contacts.SetFilter(&_filter);
    _world.SetContactListener(&_contacts);
    _world.SetAllowSleeping(false);
    _appliedFilterVersion = _filter.Version();
    _queue.reserve(128);
    _scratchColliders.reserve(64);
    _scratchFixtures.reserve(64);
    _scratchHits.reserve(64);
    _bodies.reserve(256);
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

void PhysicsWorld::SyncTransforms()
{
    FlushQueue();
    PushTransforms(0.0f);
}

void PhysicsWorld::PushTransforms(float dt)
{
    // Newest first, as Box2D lists them: the order of the teleports below shapes its tree and
    // so the order contacts begin in. Nothing here adds or removes a body.
    for (std::size_t i = _bodies.size(); i-- > 0;)
    {
        const BodyEntry& entry = _bodies[i];
        PushTransform(*entry.record, *entry.transform, dt);
    }
}

bool PhysicsWorld::FollowTransform(PhysicsBody& record, const Transform& t, float dt)
{
    b2Body* body = record.body;
    const Vec3 p = t.Position();
    const Quat q = t.Rotation();
    const Vec3 s = t.LossyScale();
    const bool frameChanged = q != record.rotation || s != record.scale;
    const bool moved = p != record.position || frameChanged;
    // A transform gone to NaN would poison the whole world: the body keeps its last pose, and
    // the record stays unmatched so the next step looks again.
    if (!moved)
        record.poseVersion = t.PoseVersion();
    else if (Finite(p) && Finite(q) && Finite(s))
    {
        record.position = p;
        record.rotation = q;
        record.scale = s;
        record.poseVersion = t.PoseVersion();
        if (std::memcmp(&q, &record.angleOf, sizeof(Quat)) != 0)
        {
            record.angleOf = q;
            record.angle = PlanarAngle(q);
        }
        const float angle = record.angle;
        const b2Vec2 target(p.x, p.y);
        // Only a kinematic body may follow by velocity; the scrolling static ones, most of the
        // moves, go straight to the teleport without working out a step they would not take.
        if (body->GetType() == b2_kinematicBody && dt > 0.0f)
        {
            const b2Vec2 delta = target - body->GetPosition();
            const float turn = WrapAngle(angle - body->GetAngle());
            if (delta.Length() <= kFollowDistance && std::abs(turn) <= kFollowTurn)
            {
                // Moving by velocity rather than teleporting: what it pushes is pushed properly.
                record.followed = true;
                record.savedVelocity = body->GetLinearVelocity();
                record.savedAngularVelocity = body->GetAngularVelocity();
                body->SetLinearVelocity((1.0f / dt) * delta);
                body->SetAngularVelocity(turn / dt);
                return frameChanged;
            }
        }
        body->SetTransform(target, angle);
        record.bodyPosition = target;
        record.bodyAngle = angle;
    }
    return frameChanged;
}

void PhysicsWorld::PushTransform(PhysicsBody& record, const Transform& t, float dt)
{
    b2Body* body = record.body;
    record.followed = false;
    bool frameChanged = false;
    // Most bodies in a frame sit still or move only by the solver (their pose was written
    // back): while the transform's version is the one the record was taken at, nothing
    // below could find a difference.
    if (t.PoseVersion() != record.poseVersion)
        frameChanged = FollowTransform(record, t, dt);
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
    // Most bodies, on most steps, only have their layers to check: their frame stayed and
    // every collider is on the body's own object, so no shape can need rebuilding and the
    // fixture list can be walked as it is. Layers are checked in the same order as below, so
    // a collider the walk hands over to the full pass has nothing left to do there.
    if (!frameChanged)
    {
        // Once such a walk found only the object's own colliders, they all carry the layer it
        // gave them, and the object's layer alone tells whether another walk would change any.
        if (record.layersChecked && record.object->Layer() == record.checkedLayer)
            return;
        bool childColliders = false;
        for (b2Fixture* f = record.body->GetFixtureList(); f && !childColliders; f = f->GetNext())
            if (Collider2D& c = ColliderOf(f); c._fixtures[0] == f)
            {
                if (&c.GetGameObject() != record.object)
                    childColliders = true;
                else
                    RefreshLayer(c);
            }
        if (!childColliders)
        {
            record.layersChecked = true;
            record.checkedLayer = record.object->Layer();
            return;
        }
    }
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
        RefreshLayer(*c);
    }
}

void PhysicsWorld::RefreshLayer(Collider2D& collider)
{
    if (collider._layer != collider.GetGameObject().Layer())
    {
        collider._layer = collider.GetGameObject().Layer();
        Refilter(collider);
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
        // Read while the pose is fresh: a move leaves the world rotation as it was, and reading
        // it after the move would work the whole pose out again first.
        const Quat oldRotation = t.Rotation();
        t.SetPosition(Vec3(pos.x, pos.y, old.z));
        if (angle != record.bodyAngle)
            t.SetRotation(
                glm::normalize(glm::angleAxis(angle - record.bodyAngle, Vec3(0, 0, 1)) * oldRotation));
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
} // namespace gm
