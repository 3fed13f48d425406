#include "platform/particles/ParticleSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldInternals.h"

#include <algorithm>
#include <cmath>

namespace gm
{
namespace
{
constexpr float kGravity = 9.81f;
// How far off a surface a bouncing particle is put, so its next ray does not start inside.
constexpr float kSurfaceGap = 1e-3f;
// Room around the boxes of possible targets, far above the rounding between a move and the
// ray Box2D casts for it, so a move skipped as out of reach could not have struck.
constexpr float kTargetMargin = 0.01f;

// The size is read again on each turn, so components added by a handler are called in the same
// pass.
void Tell(GameObject& receiver, GameObject& other)
{
    // Index loop: a handler may add components.
    for (std::size_t i = 0; i < receiver.Components().size(); ++i)
        if (Component& c = *receiver.Components()[i]; c.IsActiveAndEnabled())
            c.OnParticleCollision(other);
}
} // namespace

// The solid colliders of the particles' layers whose tree boxes meet an area, each kept as
// the box of its shapes where the last step left them: a ray can only strike a shape inside
// that box (Box2D's own contacts rely on it), so a move that misses every box misses them all.
class ParticleSystem::TargetCollector final : public b2QueryCallback
{
public:
    TargetCollector(uint32_t layers, std::vector<Box>& boxes) : _layers(layers), _boxes(boxes) {}

    bool ReportFixture(b2Fixture* fixture) override
    {
        // The same test as the rays': triggers never, only colliders on the particles' layers.
        if (fixture->IsSensor())
            return true;
        const Collider2D& c = physics_internal::ColliderOf(fixture);
        if ((_layers & Layers::Mask(c.GetGameObject().Layer())) == 0)
            return true;
        for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
        {
            const b2AABB& box = fixture->GetAABB(child);
            _boxes.push_back(
                {FromB2(box.lowerBound) - Vec2(kTargetMargin), FromB2(box.upperBound) + Vec2(kTargetMargin)});
        }
        return true;
    }

private:
    uint32_t _layers;
    std::vector<Box>& _boxes;
};

void ParticleSystem::Awake()
{
    // A stream of its own, drawn once from the game's, so effects do not shift gameplay randomness.
    _random.Seed(GetEngine().GetRandom().NextU32());
    _struck.reserve(16);
    _targets.reserve(8);
    EnsureCapacity();
}

void ParticleSystem::OnEnable()
{
    // Forgets where the emitter was, so a move made while disabled does not drag local-space
    // particles along.
    _hasLastPosition = false;
    if (Main.PlayOnAwake)
        Play();
}

void ParticleSystem::OnDisable()
{
    Stop(true);
}

void ParticleSystem::Update()
{
    Simulate(GetTime().DeltaTime());
}

void ParticleSystem::EnsureCapacity()
{
    // Memory is reserved ahead and never shrinks here, so emitting does not allocate in mid-game.
    const auto capacity = static_cast<std::size_t>(std::max(0, Main.MaxParticles));
    if (_particles.capacity() < capacity)
        _particles.reserve(capacity);
}

void ParticleSystem::Play()
{
    // Restarts the cycle and drops any fraction of a particle still owed, but leaves living
    // particles alone.
    EnsureCapacity();
    _playing = true;
    _emitting = true;
    _time = 0.0f;
    _emitDebt = 0.0f;
}

void ParticleSystem::Stop(bool clear)
{
    // Without clear, living particles carry on to the end of their lives, as Simulate moves them
    // whether playing or not.
    _playing = false;
    _emitting = false;
    if (clear)
        Clear();
}

void ParticleSystem::Clear()
{
    _particles.clear();
}

void ParticleSystem::Emit(int count)
{
    EnsureCapacity();
    const Transform& t = GetTransform();
    const Vec3 origin = t.Position();
    const Quat rotation = t.Rotation();
    const Vec3 axis = EmitAxis();
    for (int i = 0; i < count; ++i)
        EmitOne(origin, rotation, axis);
}

Vec3 ParticleSystem::EmitAxis() const
{
    return glm::length(Shape.Direction) > 0.0f ? glm::normalize(Shape.Direction) : Vec3(1, 0, 0);
}

void ParticleSystem::EmitOne(const Vec3& origin, const Quat& rotation, const Vec3& axis)
{
    if (_particles.size() >= static_cast<std::size_t>(std::max(0, Main.MaxParticles)) ||
        _particles.size() >= _particles.capacity())
        return;
    Particle p;
    const float spread = glm::radians(_random.Range(-Shape.Angle, Shape.Angle));
    const Vec3 direction = rotation * (glm::angleAxis(spread, Vec3(0, 0, 1)) * axis);
    p.Velocity = direction * _random.Range(Main.StartSpeedMin, Main.StartSpeedMax);
    Vec3 offset(0.0f);
    if (Shape.Radius > 0.0f)
    {
        const float angle = _random.Range(0.0f, 2.0f * glm::pi<float>());
        const float r = Shape.Radius * std::sqrt(_random.Value());
        offset = Vec3(std::cos(angle) * r, std::sin(angle) * r, 0.0f);
    }
    p.Position = origin + offset;
    p.Lifetime = std::max(1e-3f, _random.Range(Main.StartLifetimeMin, Main.StartLifetimeMax));
    p.StartSize = _random.Range(Main.StartSizeMin, Main.StartSizeMax);
    p.Size = p.StartSize;
    p.StartColour = Main.StartColor;
    p.Colour = Main.StartColor;
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt)
{
    dt = std::max(0.0f, dt);
    const Transform& t = GetTransform();
    const Vec3 position = t.Position();
    const Vec3 shift =
        Main.Space == SimulationSpace::Local && _hasLastPosition ? position - _lastPosition : Vec3(0.0f);
    _lastPosition = position;
    _hasLastPosition = true;

    if (_playing && _emitting && dt > 0.0f)
    {
        const Quat rotation = t.Rotation();
        const Vec3 axis = EmitAxis();
        // Rate and bursts over [from, to) of the cycle.
        auto emitSpan = [&](float from, float to)
        {
            if (!Emission.Enabled || to <= from)
                return;
            _emitDebt += Emission.RateOverTime * (to - from);
            const int n = static_cast<int>(std::floor(_emitDebt));
            _emitDebt -= static_cast<float>(n);
            for (int i = 0; i < n; ++i)
                EmitOne(position, rotation, axis);
            for (const Burst& b : Emission.Bursts)
                if (b.Time >= from && b.Time < to)
                    for (int i = 0; i < b.Count; ++i)
                        EmitOne(position, rotation, axis);
        };
        const float duration = std::max(0.0f, Main.Duration);
        const float end = _time + dt;
        emitSpan(_time, std::min(end, duration));
        if (end < duration)
            _time = end;
        else if (Main.Loop && duration > 0.0f)
        {
            _time = std::fmod(end - duration, duration);
            emitSpan(0.0f, _time);
        }
        else
        {
            _time = duration;
            _emitting = false;
        }
    }

    MoveParticles(dt, shift);
    if (_playing && !_emitting && _particles.empty())
        _playing = false;
    SendMessages();
}

void ParticleSystem::MoveParticles(float dt, const Vec3& emitterShift)
{
    PhysicsWorld* world = Collision.Enabled && dt > 0.0f ? &PhysicsWorld::Of(GetScene()) : nullptr;
    bool hitTriggers = false, startInColliders = false;
    if (world)
    {
        // Particles pass through triggers and out of the colliders they are born in.
        hitTriggers = world->QueriesHitTriggers;
        startInColliders = world->QueriesStartInColliders;
        world->QueriesHitTriggers = false;
        world->QueriesStartInColliders = false;
    }
    // The targets are gathered at the first ray, where that ray would have brought the
    // colliders switched on since the last step into the world: the world changes at the
    // same moment as when every move was cast.
    bool targetsGathered = false, filtered = false;
    // What every particle gains this frame, worked out once (the same sums as per particle).
    const float fall = kGravity * Main.GravityModifier * dt;
    const Color tint = OverLifetime.EndTint;
    const Color tintChange(tint.r - 1.0f, tint.g - 1.0f, tint.b - 1.0f, tint.a - 1.0f);
    const float sizeChange = OverLifetime.EndSizeFactor - 1.0f;
    for (std::size_t i = 0; i < _particles.size();)
    {
        Particle& p = _particles[i];
        p.Age += dt;
        if (p.Age >= p.Lifetime)
        {
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.Velocity.y -= fall;
        const Vec3 from = p.Position + emitterShift;
        Vec3 to = from + p.Velocity * dt;
        bool dies = false;
        if (world)
        {
            const Vec2 a(from.x, from.y), b(to.x, to.y);
            const float length = glm::length(b - a);
            // A ray from a point that is not finite finds nothing and leaves the world as it is.
            const bool casts = length > 0.0f && std::isfinite(a.x) && std::isfinite(a.y);
            if (casts && !targetsGathered)
            {
                world->FlushQueue();
                filtered = GatherTargets(*world, dt, emitterShift, i, a, b);
                targetsGathered = true;
            }
            if (casts && (!filtered || MayStrike(a, b)))
                if (const RaycastHit2D hit = world->Raycast(a, b - a, length, Collision.CollidesWith))
                {
                    Handle<GameObject> struck(hit.Collider->GetGameObject());
                    if (std::find(_struck.begin(), _struck.end(), struck) == _struck.end())
                        _struck.push_back(struck);
                    if (Collision.LifetimeLoss >= 1.0f)
                        dies = true;
                    else
                    {
                        p.Lifetime -= std::max(0.0f, Collision.LifetimeLoss) * p.Lifetime;
                        const Vec3 n(hit.Normal, 0.0f);
                        const float into = glm::dot(p.Velocity, n);
                        if (into < 0.0f)
                            p.Velocity -= (1.0f + Collision.Bounce) * into * n;
                        to = Vec3(hit.Point, from.z) + n * kSurfaceGap;
                    }
                }
        }
        if (dies || p.Age >= p.Lifetime)
        {
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.Position = to;
        const float life = std::clamp(p.Age / p.Lifetime, 0.0f, 1.0f);
        // White toward the end tint, as Color::Lerp blends.
        const Color fade(1.0f + tintChange.r * life, 1.0f + tintChange.g * life, 1.0f + tintChange.b * life,
                         1.0f + tintChange.a * life);
        p.Colour = p.StartColour * fade;
        p.Size = p.StartSize * (1.0f + sizeChange * life);
        ++i;
    }
    if (world)
    {
        world->QueriesHitTriggers = hitTriggers;
        world->QueriesStartInColliders = startInColliders;
    }
}

bool ParticleSystem::GatherTargets(PhysicsWorld& world, float dt, const Vec3& emitterShift, std::size_t first,
                                   const Vec2& from, const Vec2& to)
{
    // One box around the first move and every move still to come this frame, computed as the
    // loop will (a bounce only shortens a move, and no move depends on another's).
    Vec2 lo = glm::min(from, to), hi = glm::max(from, to);
    const float fall = kGravity * Main.GravityModifier * dt;
    for (std::size_t i = first + 1; i < _particles.size(); ++i)
    {
        const Particle& p = _particles[i];
        Vec3 velocity = p.Velocity;
        velocity.y -= fall;
        const Vec3 start = p.Position + emitterShift;
        const Vec3 end = start + velocity * dt;
        lo = glm::min(lo, glm::min(Vec2(start), Vec2(end)));
        hi = glm::max(hi, glm::max(Vec2(start), Vec2(end)));
    }
    _targets.clear();
    if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y))
        return false;
    b2AABB area;
    area.lowerBound = ToB2(lo - Vec2(kTargetMargin));
    area.upperBound = ToB2(hi + Vec2(kTargetMargin));
    TargetCollector collector(Collision.CollidesWith, _targets);
    world.Box2D().QueryAABB(&collector, area);
    return true;
}

bool ParticleSystem::MayStrike(const Vec2& from, const Vec2& to) const
{
    const Vec2 lo = glm::min(from, to), hi = glm::max(from, to);
    for (const Box& t : _targets)
        if (lo.x <= t.max.x && lo.y <= t.max.y && t.min.x <= hi.x && t.min.y <= hi.y)
            return true;
    return false;
}

void ParticleSystem::SendMessages()
{
    if (_struck.empty())
        return;
    if (Collision.SendCollisionMessages)
    {
        GameObject& emitter = GetGameObject();
        for (std::size_t i = 0; i < _struck.size(); ++i)
        {
            // An earlier handler may have destroyed this object, so the handle is resolved only
            // when its turn comes.
            GameObject* struck = _struck[i].Get();
            if (!struck)
                continue;
            Tell(*struck, emitter);
            Tell(emitter, *struck);
        }
    }
    // Cleared even when messages are off, otherwise old hits would pile up.
    _struck.clear();
}
} // namespace gm
