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

    // Outside the timed part, before the scene's frame: bodies the scene switched on are added,
    // bodies it switched off or destroyed go, the others take the scene's pose and velocities.
    // A kinematic body the scene moves through its transform goes as far as it went since the
    // last call, by velocity in the next Step's first step, as the game's world does.
    void Sync();
    // Outside the timed part, after the scene's frame: dynamic bodies take the velocities the
    // scene's own steps gave them (a bullet's speed is set in its first physics step), so the
    // bare world moves the same way. A body the frame switched off (a bullet that struck) stays
    // in the bare world until the next Sync, going as fast as it went before it stopped.
    void TakeVelocities(int steps);
    // `steps` steps of the bare world; returns the seconds they took.
    double Step(int steps);
    // Seconds the last Sync spent teleporting the static bodies the scene moved (a collider
    // without a rigid body that scrolls): Box2D's own work that a game built on it alone
    // would also do each frame, kept out of Step's figure.
    double StaticMoveSeconds() const { return _staticMoveSeconds; }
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
    };

    struct Follow
    {
        b2Body* body;
        b2Vec2 velocity;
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
    double _staticMoveSeconds = 0.0;
};
} // namespace gm::bench
