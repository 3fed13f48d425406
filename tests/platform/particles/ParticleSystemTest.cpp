#include "platform/particles/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using gm::ParticleSystem;
using gm::Vec2;
using gm::Vec3;

namespace
{
// Counts the particle messages an object receives, per frame.
class ParticleHits : public gm::Component
{
public:
    std::vector<std::string> hits;
    void OnParticleCollision(gm::GameObject& other) override
    {
        // The frame number comes first, so the logs of the two objects in a collision can be
        // matched by frame.
        hits.push_back(std::to_string(GetTime().FrameCount()) + " " + other.Name());
    }
};

// Emits a straight, unspread stream along the emitter's right axis.
void Straight(ParticleSystem& ps)
{
    // Equal minimum and maximum make every particle alike: 2 units a second for 1 second, unless a
    // test overrides it.
    ps.Main.StartSpeedMin = ps.Main.StartSpeedMax = 2.0f;
    ps.Main.StartLifetimeMin = ps.Main.StartLifetimeMax = 1.0f;
    ps.Main.StartColor = gm::Color(1, 0, 0, 0.8f);
    ps.Shape.Angle = 0.0f;
    ps.Emission.RateOverTime = 0.0f;
}
} // namespace

class ParticleTest : public EngineTest
{
protected:
    // The plain stream is applied first and the test's settings second, so the test's values win.
    // Both go in through the configuring callback, because the system may start playing as soon as
    // it is switched on.
    ParticleSystem& MakeEmitter(std::function<void(ParticleSystem&)> configure)
    {
        emitter = &scene().CreateObject("Emitter");
        return emitter->AddConfigured<ParticleSystem>(
            [&](ParticleSystem& ps)
            {
                Straight(ps);
                configure(ps);
            });
    }

    // The emitter made last, or null before the first. The scene owns it, so the pointer must not
    // be used once the object is destroyed.
    gm::GameObject* emitter = nullptr;
};

TEST_F(ParticleTest, CycleEmitsRateAndBurstsThenStopsWhenTheLastParticleDies)
{
    ParticleSystem& ps = MakeEmitter(
        [](ParticleSystem& p)
        {
            p.Main.Duration = 1.0f;
            p.Main.Loop = false;
            // Longer than the one-second cycle, so nothing dies while the counts below are still
            // adding up.
            p.Main.StartLifetimeMin = p.Main.StartLifetimeMax = 3.0f;
            p.Emission.RateOverTime = 10.0f;
            p.Emission.Bursts = {{0.0f, 5}, {0.45f, 3}};
        });
    EXPECT_TRUE(ps.IsPlaying()) << "plays when switched on";
    // At 0.4 s there are the first burst's 5 and 4 from the rate. The tolerance of 1 allows for a
    // particle that falls due right at a frame's edge.
    Frames(4, 0.1f);
    EXPECT_NEAR(static_cast<float>(ps.ParticleCount()), 5.0f + 4.0f, 1.0f);
    Frames(1, 0.1f);
    EXPECT_NEAR(static_cast<float>(ps.ParticleCount()), 8.0f + 5.0f, 1.0f) << "the second burst at 0.45 s";
    // Now at 1.5 s, half a second past the cycle's end: the rate gave 10 in its one second and
    // nothing since.
    Frames(10, 0.1f);
    EXPECT_NEAR(static_cast<float>(ps.ParticleCount()), 8.0f + 10.0f, 1.0f) << "one second of rate, no more";
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsPlaying()) << "until the last particle dies";
    // Now at 4.5 s. The last particle was born by 1.0 and lives 3 s, so it is gone by 4.0.
    Frames(30, 0.1f);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleTest, LoopingCyclesRepeatTheirBursts)
{
    ParticleSystem& ps = MakeEmitter(
        [](ParticleSystem& p)
        {
            p.Main.Duration = 1.0f;
            p.Main.StartLifetimeMin = p.Main.StartLifetimeMax = 10.0f;
            p.Emission.Bursts = {{0.0f, 5}};
        });
    // 2.5 s reach the starts of three cycles, at 0, 1 and 2 s, with 5 particles each. They live 10
    // s, so all 15 are still there. Looping is not set here because it is the default.
    Frames(25, 0.1f);
    EXPECT_EQ(ps.ParticleCount(), 15u);
    EXPECT_TRUE(ps.IsEmitting());
}

TEST_F(ParticleTest, ParticlesMoveAlongTheEmitterAndFade)
{
    ParticleSystem& ps = MakeEmitter([](ParticleSystem&) {});
    emitter->GetTransform().SetPosition(Vec3(1, 1, 0));
    // A quarter turn about z points the emitter's right axis, along which particles fly, straight
    // up.
    emitter->GetTransform().SetEulerAngles(Vec3(0, 0, 90));
    ps.Emit(1);
    Frames(5, 0.1f);
    ASSERT_EQ(ps.ParticleCount(), 1u);
    // Refers into the pool itself, so it is read before more frames run and the particle dies.
    const gm::Particle& p = ps.Particles()[0];
    EXPECT_NEAR(p.Position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.Position.y, 2.0f, 1e-4f) << "2 units/s upward for 0.5 s";
    // The starting alpha is 0.8, and after 0.5 s of a 1 s life half of it is left.
    EXPECT_NEAR(p.Colour.a, 0.4f, 1e-4f) << "half its life: half its alpha";
    EXPECT_EQ(p.Colour.r, 1.0f);
    Frames(6, 0.1f);
    EXPECT_EQ(ps.ParticleCount(), 0u);
}

TEST_F(ParticleTest, ThePoolIsFixed)
{
    ParticleSystem& ps = MakeEmitter(
        [](ParticleSystem& p)
        {
            p.Main.MaxParticles = 8;
            // The burst asks for more than the pool holds, and the 12 that do not fit are dropped.
            p.Emission.Bursts = {{0.0f, 20}};
        });
    Frames(1, 0.1f);
    EXPECT_EQ(ps.ParticleCount(), 8u);
    // Kept to compare at the end: an unchanged address shows that the storage was not reallocated.
    const gm::Particle* storage = ps.Particles().data();
    // Three a frame with lives of ten frames would come to about 30 alive, so the pool stays under
    // pressure while particles die and are replaced.
    for (int i = 0; i < 30; ++i)
    {
        ps.Emit(3);
        Frames(1, 0.1f);
    }
    EXPECT_LE(ps.ParticleCount(), 8u);
    EXPECT_EQ(ps.Particles().data(), storage);
}

TEST_F(ParticleTest, LocalParticlesMoveWithTheEmitterWorldOnesStay)
{
    for (const auto space : {ParticleSystem::SimulationSpace::Local, ParticleSystem::SimulationSpace::World})
    {
        ParticleSystem& ps = MakeEmitter(
            [&](ParticleSystem& p)
            {
                p.Main.Space = space;
                p.Main.StartSpeedMin = p.Main.StartSpeedMax = 0.0f;
            });
        Frames(1, 0.1f);
        ps.Emit(1);
        // Moved after the birth of a particle with no speed, so only the emitter can shift it.
        // Positions are read in world terms for both spaces: 5 for the local particle, 0 for the
        // world one.
        emitter->GetTransform().Translate(Vec3(5, 0, 0));
        Frames(1, 0.1f);
        EXPECT_NEAR(ps.Particles()[0].Position.x,
                    space == ParticleSystem::SimulationSpace::Local ? 5.0f : 0.0f, 1e-5f);
        scene().Destroy(*emitter);
        Frames(1);
    }
}

TEST_F(ParticleTest, StopEndsEmissionAndSwitchingOffClears)
{
    ParticleSystem& ps = MakeEmitter([](ParticleSystem& p) { p.Emission.RateOverTime = 10.0f; });
    Frames(5, 0.1f);
    const std::size_t alive = ps.ParticleCount();
    ASSERT_GE(alive, 4u);
    ps.Stop();
    // Stop ends playing at once, even with particles alive, unlike a cycle that runs out and plays
    // until its last particle dies.
    EXPECT_FALSE(ps.IsPlaying());
    Frames(1, 0.1f);
    EXPECT_EQ(ps.ParticleCount(), alive) << "no new ones; the old ones live on";
    emitter->SetActive(false);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    emitter->SetActive(true);
    EXPECT_TRUE(ps.IsPlaying());
    // Switching on starts a new run from 0 and does not resume the old one.
    EXPECT_EQ(ps.PlaybackTime(), 0.0f);
}

// A stream into a row of colliders: it passes what is not on its mask, passes triggers,
// leaves the emitter's own collider, and dies on the first solid collider of its layers.
TEST_F(ParticleTest, CollidingParticlesTellBothObjectsOncePerFrame)
{
    auto box = [&](const char* name, float x, int layer, bool trigger) -> gm::GameObject&
    {
        gm::GameObject& o = scene().CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(Vec3(x, 0, 0));
        o.AddConfigured<gm::BoxCollider2D>(
            [&](gm::BoxCollider2D& b)
            {
                b.SetSize(Vec2(0.5f, 2));
                b.SetIsTrigger(trigger);
            });
        o.AddComponent<ParticleHits>();
        return o;
    };
    ParticleSystem& ps = MakeEmitter(
        [](ParticleSystem& p)
        {
            // One unit per 0.1 s frame, twice the width of a box, so a particle can cross a whole
            // box within one frame.
            p.Main.StartSpeedMin = p.Main.StartSpeedMax = 10.0f;
            p.Collision.Enabled = true;
            p.Collision.CollidesWith = gm::Layers::Mask(gm::Layers::kEnemies);
        });
    // The emitter is on the very layer its particles hit and has a solid collider where they are
    // born, so they would die at once if it were not left out.
    emitter->SetLayer(gm::Layers::kEnemies);
    emitter->AddComponent<gm::BoxCollider2D>();
    auto& emitterHits = emitter->AddComponent<ParticleHits>();
    gm::GameObject& other = box("OtherLayer", 1.5f, gm::Layers::kGround, false);
    gm::GameObject& trigger = box("Trigger", 2.2f, gm::Layers::kEnemies, true);
    gm::GameObject& target = box("Target", 4.0f, gm::Layers::kEnemies, false);

    ps.Emit(4);
    // The target's near face is at 3.75, reached in the fourth frame. The 0.6 s run here is
    // shorter than the 1 s life, so an empty pool means collision and not old age.
    Frames(6, 0.1f);
    EXPECT_TRUE(other.GetComponent<ParticleHits>()->hits.empty());
    EXPECT_TRUE(trigger.GetComponent<ParticleHits>()->hits.empty());
    const auto& targetHits = target.GetComponent<ParticleHits>()->hits;
    ASSERT_EQ(targetHits.size(), 1u) << "four particles, one frame, one message";
    EXPECT_EQ(targetHits[0].substr(targetHits[0].find(' ') + 1), "Emitter");
    ASSERT_EQ(emitterHits.hits.size(), 1u);
    // The expected entry is built from the frame number in the target's log, so this also checks
    // that both objects were told in the same frame.
    EXPECT_EQ(emitterHits.hits[0], targetHits[0].substr(0, targetHits[0].find(' ')) + " Target");
    EXPECT_EQ(ps.ParticleCount(), 0u) << "they died on the target";
}

// Moves are only cast near colliders of the particles' layers. These are the cases where the
// boxes of possible targets could be wrong: a collider switched on since the last step (the
// first ray brings it into the world), one moved since (rays see it where the step left it),
// and particles after the first that fly elsewhere.
class ParticleTargetTest : public ParticleTest
{
protected:
    ParticleSystem& Stream()
    {
        return MakeEmitter(
            [](ParticleSystem& p)
            {
                p.Main.Space = ParticleSystem::SimulationSpace::World;
                p.Main.StartLifetimeMin = p.Main.StartLifetimeMax = 10.0f;
                p.Collision.Enabled = true;
                p.Collision.CollidesWith = gm::Layers::Mask(gm::Layers::kEnemies);
            });
    }

    gm::GameObject& Target(const char* name, const Vec3& at, const Vec2& size, float degrees = 0.0f)
    {
        gm::GameObject& o = scene().CreateObject(name);
        o.SetLayer(gm::Layers::kEnemies);
        o.GetTransform().SetPosition(at);
        o.GetTransform().SetEulerAngles(Vec3(0, 0, degrees));
        o.AddConfigured<gm::BoxCollider2D>([&](gm::BoxCollider2D& b) { b.SetSize(size); });
        o.AddComponent<ParticleHits>();
        return o;
    }

    // One particle from `at`, `degrees` from the right axis, at `speed`.
    void Shoot(ParticleSystem& ps, const Vec3& at, float degrees, float speed)
    {
        emitter->GetTransform().SetPosition(at);
        emitter->GetTransform().SetEulerAngles(Vec3(0, 0, degrees));
        ps.Main.StartSpeedMin = ps.Main.StartSpeedMax = speed;
        ps.Emit(1);
    }

    static bool Struck(const gm::GameObject& o) { return !o.GetComponent<ParticleHits>()->hits.empty(); }
};

TEST_F(ParticleTargetTest, MovesStrikeWhatTheWorldHoldsNowWhereverTheyGo)
{
    ParticleSystem& ps = Stream();
    gm::GameObject& moved = Target("Moved", Vec3(1.5f, 0, 0), Vec2(0.5f, 2));
    gm::GameObject& aside = Target("Aside", Vec3(0, 1.5f, 0), Vec2(2, 0.5f));
    Frames(1);
    // After the step: one target leaves the path (the world still has it there), a new one
    // appears in another path (the first ray brings it in).
    moved.GetTransform().SetPosition(Vec3(1.5f, 20, 0));
    gm::GameObject& late = Target("Late", Vec3(-1.5f, 0, 0), Vec2(0.5f, 2));
    Shoot(ps, Vec3(0), 0, 0.0f);    // stands still: no ray
    Shoot(ps, Vec3(0), 0, 20.0f);   // right, into where Moved was
    Shoot(ps, Vec3(0), 90, 20.0f);  // up, into Aside
    Shoot(ps, Vec3(0), 180, 20.0f); // left, into Late
    Shoot(ps, Vec3(0), 270, 20.0f); // down, into nothing
    ps.Simulate(0.1f);
    EXPECT_TRUE(Struck(moved));
    EXPECT_TRUE(Struck(aside));
    EXPECT_TRUE(Struck(late));
    EXPECT_EQ(ps.ParticleCount(), 2u) << "the one standing and the one flying down";
}

// Against the plain ray of each move: every start on a grid around a turned box, a circle
// and a capsule (starting inside, grazing corners, ending on faces), in eight directions; and
// moves that end just short of or just inside a square's face, or run along it.
TEST_F(ParticleTargetTest, AMoveStrikesExactlyWhenItsRayDoes)
{
    ParticleSystem& ps = Stream();
    Target("Turned", Vec3(2, 0, 0), Vec2(1, 1), 30.0f);
    Target("Square", Vec3(0, -3, 0), Vec2(1, 1));
    gm::GameObject& round = scene().CreateObject("Round");
    round.SetLayer(gm::Layers::kEnemies);
    round.GetTransform().SetPosition(Vec3(-2, 0, 0));
    round.AddConfigured<gm::CircleCollider2D>([](gm::CircleCollider2D& c) { c.SetRadius(0.5f); });
    gm::GameObject& pill = scene().CreateObject("Pill");
    pill.SetLayer(gm::Layers::kEnemies);
    pill.GetTransform().SetPosition(Vec3(0, 2, 0));
    pill.AddComponent<gm::CapsuleCollider2D>();
    Frames(1);
    gm::PhysicsWorld& world = gm::PhysicsWorld::Of(scene());
    constexpr float dt = 0.1f;
    int strikes = 0, misses = 0;
    auto check = [&](const Vec3& from, float degrees, float speed)
    {
        ps.Clear();
        Shoot(ps, from, degrees, speed);
        const gm::Particle p = ps.Particles()[0];
        const Vec3 to = p.Position + p.Velocity * dt;
        const Vec2 a(p.Position), b(to);
        world.QueriesHitTriggers = world.QueriesStartInColliders = false;
        const bool rayHits = static_cast<bool>(world.Raycast(a, b - a, glm::length(b - a), ~0u));
        world.QueriesHitTriggers = world.QueriesStartInColliders = true;
        ps.Simulate(dt);
        EXPECT_EQ(ps.ParticleCount(), rayHits ? 0u : 1u)
            << "from " << from.x << ", " << from.y << " at " << degrees << " degrees, " << speed << " m/s";
        ++(rayHits ? strikes : misses);
    };
    for (float x = -3.5f; x <= 3.5f; x += 0.25f)
        for (float y = -1.5f; y <= 3.5f; y += 0.25f)
            for (int turn = 0; turn < 8; ++turn)
                check(Vec3(x, y, 0), 45.0f * static_cast<float>(turn) + 7.0f, 9.5f);
    // The square's left face is at x = -0.5.
    for (float d = -0.02f; d <= 0.0201f; d += 0.002f)
    {
        check(Vec3(-1.5f, -3.2f, 0), 0.0f, (1.0f + d) / dt); // ends d inside the face
        check(Vec3(-0.5f + d, -4.5f, 0), 90.0f, 3.0f / dt);  // runs along the face, d inside
    }
    EXPECT_GT(strikes, 100);
    EXPECT_GT(misses, 100);
}

// Each channel of the colour, and the size, moves on its own from the start value toward its
// end over the lifetime: halfway there at half the life.
TEST_F(ParticleTest, EachChannelAndTheSizeReachTheirOwnEndOverTheLifetime)
{
    ParticleSystem& ps = MakeEmitter(
        [](ParticleSystem& p)
        {
            p.Main.StartColor = gm::Color(1.0f, 0.5f, 0.8f, 1.0f);
            p.Main.StartSizeMin = p.Main.StartSizeMax = 2.0f;
            p.OverLifetime.EndTint = gm::Color(0.5f, 0.0f, 1.0f, 0.25f);
            p.OverLifetime.EndSizeFactor = 3.0f;
        });
    ps.Emit(2);
    Frames(5, 0.1f); // half of the 1 s lifetime
    ASSERT_EQ(ps.ParticleCount(), 2u);
    for (const gm::Particle& p : ps.Particles())
    {
        EXPECT_NEAR(p.Colour.r, 1.0f * 0.75f, 1e-5f);
        EXPECT_NEAR(p.Colour.g, 0.5f * 0.5f, 1e-5f);
        EXPECT_NEAR(p.Colour.b, 0.8f * 1.0f, 1e-5f);
        EXPECT_NEAR(p.Colour.a, 1.0f * 0.625f, 1e-5f);
        EXPECT_NEAR(p.Size, 2.0f * 2.0f, 1e-5f);
    }
}
