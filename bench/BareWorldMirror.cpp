#include "BareWorldMirror.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace gm::bench
{
namespace
{
// A zero user data pointer comes back as null, which the pair rules read as a fixture without a
// collider.
const Collider2D* ColliderOf(b2Fixture* fixture)
{
    return reinterpret_cast<const Collider2D*>(fixture->GetUserData().pointer);
}

int FixtureCount(const b2Body& body)
{
    int n = 0;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        ++n;
    return n;
}
} // namespace

// The added half rounds to the nearest whole step, since float clocks drift: 0.0399 s at 0.02 s
// per step gives 1.995 + 0.5, cut to 2 rather than 1.
int StepsTaken(const Engine& engine, float fixedBefore)
{
    const Time& time = engine.GetTime();
    return static_cast<int>((time.FixedTime() - fixedBefore) / time.FixedDeltaTime() + 0.5f);
}

// Replaces Box2D's default category and mask test, so Create has no need to copy filter data.
bool BareWorldMirror::Rules::ShouldCollide(b2Fixture* a, b2Fixture* b)
{
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    if (!ca || !cb)
        return true;
    if (ca == cb || _source.GetIgnoreLayerCollision(ca->GetGameObject().Layer(), cb->GetGameObject().Layer()))
        return false;
    return !_source.GetIgnoreCollision(*ca, *cb);
}

// Box2D enables a contact again at each update, so this must disable it anew every step. The
// contact still exists and is counted, but gives no push.
void BareWorldMirror::Rules::PreSolve(b2Contact* contact, const b2Manifold*)
{
    const Collider2D* ca = ColliderOf(contact->GetFixtureA());
    const Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (ca && cb && !_source.GetLayersPush(ca->GetGameObject().Layer(), cb->GetGameObject().Layer()))
        contact->SetEnabled(false);
}

BareWorldMirror::BareWorldMirror(PhysicsWorld& source, float step)
    : _source(source), _step(step), _rules(source), _world(source.Box2D().GetGravity())
{
    _world.SetContactFilter(&_rules);
    _world.SetContactListener(&_rules);
    // Sleeping is off in ours as well.
    _world.SetAllowSleeping(false);
    Sync();
}

// Takes only the state a new body needs at creation; its mass follows from the fixtures' shapes
// and densities.
b2Body* BareWorldMirror::Create(b2Body& from)
{
    b2BodyDef def;
    def.type = from.GetType();
    def.position = from.GetPosition();
    def.angle = from.GetAngle();
    def.linearVelocity = from.GetLinearVelocity();
    def.angularVelocity = from.GetAngularVelocity();
    def.linearDamping = from.GetLinearDamping();
    def.angularDamping = from.GetAngularDamping();
    def.gravityScale = from.GetGravityScale();
    def.fixedRotation = from.IsFixedRotation();
    def.bullet = from.IsBullet();
    b2Body* body = _world.CreateBody(&def);
    for (b2Fixture* f = from.GetFixtureList(); f; f = f->GetNext())
    {
        b2FixtureDef fixture;
        fixture.shape = f->GetShape(); // copied by CreateFixture
        fixture.density = f->GetDensity();
        fixture.friction = f->GetFriction();
        fixture.restitution = f->GetRestitution();
        fixture.isSensor = f->IsSensor();
        // The bare fixture points at the scene's collider, for the pair rules only.
        fixture.userData.pointer = f->GetUserData().pointer;
        body->CreateFixture(&fixture);
    }
    return body;
}

void BareWorldMirror::Sync()
{
    // Colliders switched on since the last step (a bullet fired from outside the frame) get
    // their shapes only as the next step starts: the bare copy must have them from the start.
    _source.FlushQueue();
    _following.clear();
    _teleportSeconds = 0.0;
    _captureSeconds = 0.0;
    _capturedSteps = 0;
    for (auto it = _bodies.begin(); it != _bodies.end();)
        it = it->second.gone ? _bodies.erase(it) : std::next(it);
    for (auto& [from, mirror] : _bodies)
        mirror.seen = false;
    for (b2Body* from = _source.Box2D().GetBodyList(); from; from = from->GetNext())
    {
        if (!from->IsEnabled())
            continue;
        auto it = _bodies.find(from);
        // A body freed and made again at the same address, or given other fixtures: a new one.
        if (it != _bodies.end() &&
            (it->second.fixtures != FixtureCount(*from) || it->second.body->GetType() != from->GetType()))
        {
            _world.DestroyBody(it->second.body);
            _bodies.erase(it);
            it = _bodies.end();
        }
        if (it == _bodies.end())
        {
            Mirror m;
            m.body = Create(*from);
            m.fixtures = FixtureCount(*from);
            m.lastPosition = from->GetPosition();
            m.lastAngle = from->GetAngle();
            m.seen = true;
            _bodies.emplace(from, m);
            continue;
        }
        Mirror& m = it->second;
        m.seen = true;
        b2Body* body = m.body;
        const b2Vec2 at = from->GetPosition();
        const float angle = from->GetAngle();
        // As ours does: a kinematic body moved through its transform goes there by velocity in
        // the frame's first step, unless that is too far for one step (then it is teleported).
        const b2Vec2 delta = at - m.lastPosition;
        const bool follow = from->GetType() == b2_kinematicBody &&
                            from->GetLinearVelocity().LengthSquared() == 0.0f &&
                            delta.LengthSquared() > 0.0f && delta.Length() <= 0.75f * b2_maxTranslation;
        const b2Vec2 start = follow ? m.lastPosition : at;
        const b2Vec2 was = body->GetPosition();
        if (std::abs(was.x - start.x) > 1e-4f || std::abs(was.y - start.y) > 1e-4f ||
            std::abs(body->GetAngle() - angle) > 1e-4f)
        {
            // A dynamic body set here only takes the scene's solved pose back; a static one that
            // scrolled, or a kinematic one moved too far to follow, is teleported in ours too.
            if (from->GetType() == b2_dynamicBody)
                body->SetTransform(start, angle);
            else
                _teleports.push_back({body, start, angle});
        }
        body->SetLinearVelocity(from->GetLinearVelocity());
        body->SetAngularVelocity(from->GetAngularVelocity());
        if (follow)
            _following.push_back({body, (1.0f / _step) * delta});
        m.lastPosition = at;
        m.lastAngle = angle;
    }
    // Timed as one block: a clock read around each call would cost about as much as the call.
    const auto t0 = std::chrono::steady_clock::now();
    for (const Teleport& t : _teleports)
        t.body->SetTransform(t.position, t.angle);
    _teleportSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    _teleports.clear();
    for (auto it = _bodies.begin(); it != _bodies.end();)
        if (!it->second.seen)
        {
            if (it->second.body)
                _world.DestroyBody(it->second.body);
            it = _bodies.erase(it);
        }
        else
            ++it;
}

void BareWorldMirror::Capture()
{
    const auto t0 = std::chrono::steady_clock::now();
    // Grown only in the first frames: later ones reuse the lists.
    if (static_cast<std::size_t>(_capturedSteps) == _captured.size())
    {
        _captured.emplace_back();
        _captured.back().motions.reserve(512);
        _captured.back().gone.reserve(512);
    }
    CapturedStep& step = _captured[static_cast<std::size_t>(_capturedSteps++)];
    step.motions.clear();
    step.gone.clear();
    ++_captureCount;
    for (b2Body* from = _source.Box2D().GetBodyList(); from; from = from->GetNext())
    {
        auto it = _bodies.find(from);
        if (it == _bodies.end() || it->second.gone || !from->IsEnabled())
            continue;
        it->second.capturedAt = _captureCount;
        if (from->GetType() == b2_dynamicBody)
            step.motions.push_back({it->second.body, from->GetLinearVelocity(), from->GetAngularVelocity()});
    }
    for (auto& [from, mirror] : _bodies)
        if (!mirror.gone && mirror.capturedAt != _captureCount)
        {
            mirror.gone = true;
            step.gone.push_back(mirror.body);
            mirror.body = nullptr;
        }
    _captureSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double BareWorldMirror::Step(int steps)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (const Follow& f : _following)
        f.body->SetLinearVelocity(f.velocity);
    for (int s = 0; s < std::max(steps, _capturedSteps); ++s)
    {
        if (s < _capturedSteps)
        {
            const CapturedStep& step = _captured[static_cast<std::size_t>(s)];
            for (b2Body* body : step.gone)
            {
                std::erase_if(_following, [body](const Follow& f) { return f.body == body; });
                _world.DestroyBody(body);
            }
            for (const Motion& m : step.motions)
            {
                m.body->SetLinearVelocity(m.velocity);
                m.body->SetAngularVelocity(m.angularVelocity);
            }
        }
        if (s >= steps)
            continue;
        _world.Step(_step, 8, 3);
        if (s == 0)
            for (const Follow& f : _following)
                f.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    }
    _capturedSteps = 0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}
} // namespace gm::bench
