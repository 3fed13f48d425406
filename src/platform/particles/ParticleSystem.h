#pragma once

#include "platform/Random.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/particles/Particle.h"
#include "platform/render/Color.h"

#include <cstdint>
#include <span>
#include <vector>

namespace gm
{
class PhysicsWorld;

// A small particle emitter: a timed emission of particles that fly out of a cone, fall
// with gravity, shrink or grow, fade, and may strike colliders.
//
// Particles live in a pool of `Main.MaxParticles`, made when the system wakes (or when the
// size is changed and it plays again), so a playing system never allocates. It plays on
// switch-on when `Main.PlayOnAwake`, and is cleared on switch-off. Time is the scaled frame time.
//
// Collisions: each frame every particle's move is a ray against colliders of
// `Collision.CollidesWith` (triggers and colliders it starts inside are ignored). Only moves
// that come near a collider of those layers are cast: the rest cannot strike anything. Every
// object struck in a frame gets OnParticleCollision(emitter object) once, and the emitter's
// object gets OnParticleCollision(struck object) once per struck object.
class ParticleSystem : public Component
{
public:
    enum class SimulationSpace
    {
        // Particles move along with the emitter.
        Local,
        // Particles stay where they were emitted.
        World,
    };

    struct MainModule
    {
        // Seconds of one emission cycle (the effects manager hides an effect after it).
        float Duration = 5.0f;
        bool Loop = true;
        bool PlayOnAwake = true;
        // Each new particle draws its lifetime, speed and size uniformly from these ranges.
        float StartLifetimeMin = 5.0f, StartLifetimeMax = 5.0f;
        float StartSpeedMin = 5.0f, StartSpeedMax = 5.0f;
        float StartSizeMin = 1.0f, StartSizeMax = 1.0f;
        Color StartColor = Color::White();
        // Times the standard gravity, downwards.
        float GravityModifier = 0.0f;
        SimulationSpace Space = SimulationSpace::Local;
        int MaxParticles = 256;
    };

    struct Burst
    {
        float Time = 0.0f;
        int Count = 10;
    };

    struct EmissionModule
    {
        bool Enabled = true;
        // Particles per second.
        float RateOverTime = 10.0f;
        // Extra particles at set times of each cycle.
        std::vector<Burst> Bursts;
    };

    struct ShapeModule
    {
        // Direction of emission in the emitter's local space, and the half angle (degrees)
        // of the cone around it in the XY plane.
        Vec3 Direction{1.0f, 0.0f, 0.0f};
        float Angle = 25.0f;
        // Particles start anywhere within this distance of the emitter.
        float Radius = 0.0f;
    };

    struct LifetimeModule
    {
        // What colour and size become over a particle's life, as factors of its start values
        // (reached linearly at the end). By default particles fade out.
        Color EndTint = Color(1.0f, 1.0f, 1.0f, 0.0f);
        float EndSizeFactor = 1.0f;
    };

    struct CollisionModule
    {
        bool Enabled = false;
        uint32_t CollidesWith = Layers::kAll;
        // Share of the speed kept along the surface normal when a particle bounces.
        float Bounce = 0.0f;
        // Share of the lifetime lost at each hit; 1 kills the particle.
        float LifetimeLoss = 1.0f;
        bool SendCollisionMessages = true;
    };

    MainModule Main;
    EmissionModule Emission;
    ShapeModule Shape;
    LifetimeModule OverLifetime;
    CollisionModule Collision;

    // Starts a new cycle from time 0 (particles already alive go on).
    void Play();
    // Stops emitting; with `clear`, removes the live particles too.
    void Stop(bool clear = false);
    void Clear();
    // Playing until stopped, or, without looping, until the cycle is over and the last particle died.
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _playing && _emitting; }
    bool IsAlive() const { return _playing || !_particles.empty(); }
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Seconds into the current cycle.
    float PlaybackTime() const { return _time; }

    // The live particles, for drawing. Valid until the system next updates.
    std::span<const Particle> Particles() const { return _particles; }
    std::size_t ParticleCount() const { return _particles.size(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Advances the system by `dt` seconds (Update does this with the frame time).
    void Simulate(float dt);

private:
    void EnsureCapacity();
    // The emission cone's axis in the emitter's space.
    Vec3 EmitAxis() const;
    void EmitOne(const Vec3& origin, const Quat& rotation, const Vec3& axis);
    void MoveParticles(float dt, const Vec3& emitterShift);
    // The boxes of the colliders that the move from `from` to `to` of particle `first`, or a
    // later particle's move this frame, could strike (where the last step left them); false
    // when the moves cannot be boxed (not finite), and every move is cast.
    bool GatherTargets(PhysicsWorld& world, float dt, const Vec3& emitterShift, std::size_t first,
                       const Vec2& from, const Vec2& to);
    bool MayStrike(const Vec2& from, const Vec2& to) const;
    void CollideParticles(float dt);
    void SendMessages();

    std::vector<Particle> _particles;
    std::vector<Handle<GameObject>> _struck;
    struct Box
    {
        Vec2 min, max;
    };
    class TargetCollector;
    std::vector<Box> _targets;
    Random _random;
    float _time = 0.0f;
    float _emitDebt = 0.0f;
    Vec3 _lastPosition{0.0f};
    bool _playing = false;
    bool _emitting = false;
    bool _hasLastPosition = false;
};
} // namespace gm
