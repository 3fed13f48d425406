#pragma once

#include <box2d/box2d.h>
#include <unordered_map>
#include <vector>

namespace gm
{
class Engine;
class PhysicsWorld;
} // namespace gm

namespace gm::bench
{
// The physics steps the engine took since its physics clock read `fixedBefore`.
int StepsTaken(const Engine& engine, float fixedBefore);

// A bare Box2D world holding the same bodies as a scene's physics world: every enabled
// body with its type, pose, velocities, gravity scale, fixed rotation and fixtures (the
// same shapes, sensors, density and friction). The same pairs may touch and push as in the
// scene (its layer matrix and ignored pairs, asked when Box2D asks), so both worlds solve
// the same contacts. No transform sync, no contact records or dispatch, no components: what
// the game's frame would cost if its physics were only Box2D.
class BareWorldMirror
{
public:
    explicit BareWorldMirror(PhysicsWorld& source, float step);
    BareWorldMirror(const BareWorldMirror&) = delete;
    BareWorldMirror& operator=(const BareWorldMirror&) = delete;

    // Outside the timed part, before the scene's frame: the scene's queued colliders get their
    // shapes (a bullet fired from outside the frame has none until a step), then bodies the
    // scene switched on are added, bodies it switched off or destroyed go, the others take the
    // scene's pose and velocities.
    // A kinematic body the scene moves through its transform goes as far as it went since the
    // last call, by velocity in the next Step's first step, as the game's world does.
    void Sync();
    // Inside the scene's frame, at each of its physics steps after the step hooks (a bullet's
    // speed is set in its hook): the velocities the scene's dynamic bodies go into the step
    // with, and which bodies are gone since the last step (a bullet that struck). Step replays
    // both, so the bare bodies fly as the scene's did and leave when they did.
    void Capture();
    // Seconds the Captures since the last Sync took, to be taken out of the scene's figure.
    double CaptureSeconds() const { return _captureSeconds; }
    // `steps` steps of the bare world; returns the seconds they took.
    double Step(int steps);
    // Seconds the last Sync spent teleporting the bodies the scene teleports too: static ones
    // it moved (a collider without a rigid body that scrolls) and kinematic ones it moved
    // further than it follows by velocity in one step. Box2D's own work that a game built on
    // it alone would also do each frame, kept out of Step's figure.
    double TeleportSeconds() const { return _teleportSeconds; }
    int BodyCount() const { return _world.GetBodyCount(); }
    int ContactCount() const { return _world.GetContactCount(); }

private:
    struct Mirror
    {
        b2Body* body = nullptr;
        int fixtures = 0;
        b2Vec2 lastPosition{0.0f, 0.0f};
        float lastAngle = 0.0f;
        bool seen = false;
        // The scene's body was freed during the frame: its address may come back for another.
        bool gone = false;
        uint32_t capturedAt = 0;
    };

    struct Follow
    {
        b2Body* body;
        b2Vec2 velocity;
    };

    struct Teleport
    {
        b2Body* body;
        b2Vec2 position;
        float angle;
    };

    struct Motion
    {
        b2Body* body;
        b2Vec2 velocity;
        float angularVelocity;
    };

    // What one of the scene's physics steps started with.
    struct CapturedStep
    {
        std::vector<Motion> motions;
        std::vector<b2Body*> gone;
    };

    // The scene's rules for which pairs touch and push.
    class Rules final : public b2ContactFilter, public b2ContactListener
    {
    public:
        explicit Rules(PhysicsWorld& source) : _source(source) {}
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
        void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    private:
        PhysicsWorld& _source;
    };

    b2Body* Create(b2Body& from);

    PhysicsWorld& _source;
    float _step;
    Rules _rules;
    b2World _world;
    std::unordered_map<const b2Body*, Mirror> _bodies;
    std::vector<Follow> _following;
    std::vector<Teleport> _teleports;
    std::vector<CapturedStep> _captured;
    int _capturedSteps = 0;
    uint32_t _captureCount = 0;
    double _captureSeconds = 0.0;
    double _teleportSeconds = 0.0;
};
} // namespace gm::bench
