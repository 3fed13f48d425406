// The physics layer against bare Box2D: a scene of 200 scrolling objects on kinematic bodies
// (half of them triggers), 50 bullets in flight and one dynamic hero resting on the ground.
// The bare world holds the same bodies and is stepped directly. Reported: our step (with
// the transform sync and the contact dispatch) and a whole frame at 30 fps, each with
// `ratio` = our time / the bare world's time for the same steps, and the heap allocations
// per frame once warmed up.
#include "AllocationCounter.h"
#include "BenchConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "weapons/Bullet.h"
#include "world/MovingObject.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int kRows = 4;
constexpr int kColumns = 50;
constexpr int kPhysicsBullets = 50;
constexpr float kSpan = 100.0f;
constexpr float kScrollSpeed = -10.0f;
constexpr float kBulletSpeed = 20.0f;
constexpr float kStep = 0.02f;

// Row of scrolling object r, and bullet lane b: bullets fly between the solid boxes and
// through the (taller) triggers.
float RowY(int r)
{
    return 2.0f + 2.0f * static_cast<float>(r);
}
float LaneY(int b)
{
    return 3.0f + 2.0f * static_cast<float>(b % (kRows - 1));
}
gm::Vec2 TriggerSize()
{
    return {1.0f, 2.2f};
}

// Puts objects that scrolled off the left back at the right, and bullets that flew off the
// right back at the left, as the game's pools do.
class Wrap : public gm::Component
{
public:
    bool bullet = false;
    void Update() override
    {
        if (!bullet)
            Apply();
    }
    void FixedUpdate() override
    {
        if (bullet)
            Apply();
    }
    void Apply()
    {
        gm::Transform& t = GetTransform();
        const gm::Vec3 p = t.Position();
        if (!bullet && p.x < 0.0f)
            t.SetPosition(gm::Vec3(p.x + kSpan, p.y, p.z));
        else if (bullet && p.x > kSpan)
            t.SetPosition(gm::Vec3(p.x - kSpan, p.y, p.z));
    }
};

struct GameScene
{
    explicit GameScene(gm::Engine& engine)
    {
        gm::Scene& scene = engine.ActiveScene();
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
            {
                const bool trigger = (r * kColumns + c) % 2 == 0;
                gm::GameObject& o = scene.CreateObject("Scrolling");
                o.SetLayer(gm::Layers::kEnemies);
                o.GetTransform().SetPosition(gm::Vec3(kSpan * static_cast<float>(c) / kColumns, RowY(r), 0));
                o.AddConfigured<gm::Rigidbody2D>([](gm::Rigidbody2D& rb)
                                                 { rb.SetBodyType(gm::RigidbodyType2D::Kinematic); });
                o.AddConfigured<gm::BoxCollider2D>(
                    [&](gm::BoxCollider2D& b)
                    {
                        b.SetIsTrigger(trigger);
                        if (trigger)
                            b.SetSize(TriggerSize());
                    });
                // Without a runner loop, a Speed of 100 moves ten units a second.
                movers.push_back(&o.AddConfigured<gm::MovingObject>([](gm::MovingObject& m)
                                                                    { m.Speed = -kScrollSpeed * 10.0f; }));
                wraps.push_back(&o.AddComponent<Wrap>());
            }
        for (int b = 0; b < kPhysicsBullets; ++b)
        {
            gm::GameObject& o = scene.CreateObject("Bullet");
            o.SetTag("Bullet");
            o.SetLayer(gm::Layers::kBullets);
            o.GetTransform().SetPosition(
                gm::Vec3(kSpan * static_cast<float>(b) / kPhysicsBullets, LaneY(b), 0));
            o.AddConfigured<gm::Rigidbody2D>(
                [](gm::Rigidbody2D& rb)
                {
                    rb.SetGravityScale(0.0f);
                    rb.SetConstraints(gm::RigidbodyConstraints2D::FreezeRotation);
                });
            o.AddConfigured<gm::CircleCollider2D>([](gm::CircleCollider2D& c) { c.SetRadius(0.1f); });
            bullets.push_back(&o.AddConfigured<gm::Bullet>([](gm::Bullet& bu) { bu.Speed = kBulletSpeed; }));
            bulletWraps.push_back(&o.AddConfigured<Wrap>([](Wrap& w) { w.bullet = true; }));
        }
        gm::GameObject& ground = scene.CreateObject("Ground");
        ground.SetLayer(gm::Layers::kGround);
        ground.GetTransform().SetPosition(gm::Vec3(-3.0f, -0.5f, 0));
        ground.AddConfigured<gm::BoxCollider2D>([](gm::BoxCollider2D& b) { b.SetSize(gm::Vec2(4, 1)); });
        gm::GameObject& hero = scene.CreateObject("Hero");
        hero.SetLayer(gm::Layers::kPlayer);
        hero.GetTransform().SetPosition(gm::Vec3(-3.0f, 0.5f, 0));
        hero.AddConfigured<gm::Rigidbody2D>(
            [](gm::Rigidbody2D& rb) { rb.SetConstraints(gm::RigidbodyConstraints2D::FreezeRotation); });
        hero.AddComponent<gm::BoxCollider2D>();
        world = &gm::PhysicsWorld::Of(scene);
    }

    // What a frame's Update and a step's FixedUpdate do to these objects, for driving the
    // world step by step without the rest of the frame.
    void Drive()
    {
        for (gm::MovingObject* m : movers)
            m->GetTransform().Translate(gm::Vec3(kScrollSpeed * kStep, 0, 0));
        for (Wrap* w : wraps)
            w->Apply();
        for (gm::Bullet* b : bullets)
            b->FixedUpdate();
        for (Wrap* w : bulletWraps)
            w->Apply();
    }

    std::vector<gm::MovingObject*> movers;
    std::vector<Wrap*> wraps;
    std::vector<gm::Bullet*> bullets;
    std::vector<Wrap*> bulletWraps;
    gm::PhysicsWorld* world = nullptr;
};

// The same bodies in a bare Box2D world, moved by velocity and wrapped by teleport.
struct BareWorld
{
    BareWorld() : world(b2Vec2(0.0f, -9.81f))
    {
        // Sleeping is off in ours, so the resting hero costs the same in both.
        world.SetAllowSleeping(false);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
            {
                const bool trigger = (r * kColumns + c) % 2 == 0;
                b2BodyDef def;
                def.type = b2_kinematicBody;
                def.position.Set(kSpan * static_cast<float>(c) / kColumns, RowY(r));
                def.linearVelocity.Set(kScrollSpeed, 0.0f);
                b2Body* body = world.CreateBody(&def);
                b2PolygonShape box;
                const gm::Vec2 size = trigger ? TriggerSize() : gm::Vec2(1.0f);
                box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
                b2FixtureDef fixture;
                fixture.shape = &box;
                fixture.isSensor = trigger;
                body->CreateFixture(&fixture);
                scrolling.push_back(body);
            }
        for (int b = 0; b < kPhysicsBullets; ++b)
        {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.gravityScale = 0.0f;
            def.fixedRotation = true;
            def.position.Set(kSpan * static_cast<float>(b) / kPhysicsBullets, LaneY(b));
            b2Body* body = world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = 0.1f;
            body->CreateFixture(&circle, 1.0f);
            bullets.push_back(body);
        }
        b2BodyDef groundDef;
        groundDef.position.Set(-3.0f, -0.5f);
        b2PolygonShape groundBox;
        groundBox.SetAsBox(2.0f, 0.5f);
        world.CreateBody(&groundDef)->CreateFixture(&groundBox, 0.0f);
        b2BodyDef heroDef;
        heroDef.type = b2_dynamicBody;
        heroDef.fixedRotation = true;
        heroDef.position.Set(-3.0f, 0.5f);
        b2PolygonShape heroBox;
        heroBox.SetAsBox(0.5f, 0.5f);
        world.CreateBody(&heroDef)->CreateFixture(&heroBox, 1.0f);
    }

    void Drive()
    {
        for (b2Body* b : scrolling)
            if (b->GetPosition().x < 0.0f)
                b->SetTransform(b->GetPosition() + b2Vec2(kSpan, 0.0f), 0.0f);
        for (b2Body* b : bullets)
        {
            b->SetLinearVelocity(b2Vec2(kBulletSpeed, 0.0f));
            if (b->GetPosition().x > kSpan)
                b->SetTransform(b->GetPosition() - b2Vec2(kSpan, 0.0f), 0.0f);
        }
    }

    void Step() { world.Step(kStep, 8, 3); }

    b2World world;
    std::vector<b2Body*> scrolling;
    std::vector<b2Body*> bullets;
};

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void BM_PhysicsStep(benchmark::State& state)
{
    gm::Engine engine(BenchConfig());
    GameScene game(engine);
    engine.Step(kStep); // wakes and starts everything, and runs the first step
    BareWorld bare;
    for (int i = 0; i < 1500; ++i)
    {
        game.Drive();
        game.world->Step(kStep);
        game.world->DispatchContacts();
        bare.Drive();
        bare.Step();
    }
    double ours = 0.0, theirs = 0.0;
    const uint64_t allocations = gm::bench::AllocationCount();
    for (auto _ : state)
    {
        game.Drive();
        const auto t0 = Clock::now();
        game.world->Step(kStep);
        game.world->DispatchContacts();
        const auto t1 = Clock::now();
        bare.Drive();
        const auto t2 = Clock::now();
        bare.Step();
        const auto t3 = Clock::now();
        ours += Seconds(t1 - t0);
        theirs += Seconds(t3 - t2);
        state.SetIterationTime(Seconds(t1 - t0));
    }
    // Read before the counters are set: the counter map allocates.
    const auto allocated = static_cast<double>(gm::bench::AllocationCount() - allocations);
    const auto n = static_cast<double>(state.iterations());
    state.counters["ratio"] = ours / theirs;
    state.counters["bare_us"] = theirs / n * 1e6;
    state.counters["allocs_per_step"] = allocated / n;
}
BENCHMARK(BM_PhysicsStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PhysicsFrame(benchmark::State& state)
{
    gm::Engine engine(BenchConfig());
    GameScene game(engine);
    BareWorld bare;
    for (int i = 0; i < 900; ++i)
    {
        engine.Step(1.0f / 30.0f);
        bare.Drive();
        bare.Step();
    }
    double ours = 0.0, theirs = 0.0;
    const uint64_t allocations = gm::bench::AllocationCount();
    for (auto _ : state)
    {
        const float before = engine.GetTime().FixedTime();
        const auto t0 = Clock::now();
        engine.Step(1.0f / 30.0f);
        const auto t1 = Clock::now();
        // The bare world takes as many steps as the frame did.
        const int steps = static_cast<int>((engine.GetTime().FixedTime() - before) / kStep + 0.5f);
        Clock::duration bareTime{};
        for (int s = 0; s < steps; ++s)
        {
            bare.Drive();
            const auto b0 = Clock::now();
            bare.Step();
            bareTime += Clock::now() - b0;
        }
        ours += Seconds(t1 - t0);
        theirs += Seconds(bareTime);
        state.SetIterationTime(Seconds(t1 - t0));
    }
    const auto allocated = static_cast<double>(gm::bench::AllocationCount() - allocations);
    const auto n = static_cast<double>(state.iterations());
    state.counters["ratio"] = ours / theirs;
    state.counters["bare_us"] = theirs / n * 1e6;
    state.counters["allocs_per_frame"] = allocated / n;
}
BENCHMARK(BM_PhysicsFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace
