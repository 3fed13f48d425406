#include "platform/particles/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider2D.h"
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
        hits.push_back(std::to_string(GetTime().FrameCount()) + " " + other.Name());
    }
};

// Emits a straight, unspread stream along the emitter's right axis.
void Straight(ParticleSystem& ps)
{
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

    gm::GameObject* emitter = nullptr;
};

TEST_F(ParticleTest, CycleEmitsRateAndBurstsThenStopsWhenTheLastParticleDies)
{
    ParticleSystem& ps = MakeEmitter(
        [](ParticleSystem& p)
        {
            p.Main.Duration = 1.0f;
            p.Main.Loop = false;
            p.Main.StartLifetimeMin = p.Main.StartLifetimeMax = 3.0f;
            p.Emission.RateOverTime = 10.0f;
            p.Emission.Bursts = {{0.0f, 5}, {0.45f, 3}};
        });
    EXPECT_TRUE(ps.IsPlaying()) << "plays when switched on";
    Frames(4, 0.1f);
    EXPECT_NEAR(static_cast<float>(ps.ParticleCount()), 5.0f + 4.0f, 1.0f);
    Frames(1, 0.1f);
    EXPECT_NEAR(static_cast<float>(ps.ParticleCount()), 8.0f + 5.0f, 1.0f) << "the second burst at 0.45 s";
    Frames(10, 0.1f);
    EXPECT_NEAR(static_cast<float>(ps.ParticleCount()), 8.0f + 10.0f, 1.0f) << "one second of rate, no more";
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsPlaying()) << "until the last particle dies";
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
    Frames(25, 0.1f);
    EXPECT_EQ(ps.ParticleCount(), 15u);
    EXPECT_TRUE(ps.IsEmitting());
}

TEST_F(ParticleTest, ParticlesMoveAlongTheEmitterAndFade)
{
    ParticleSystem& ps = MakeEmitter([](ParticleSystem&) {});
    emitter->GetTransform().SetPosition(Vec3(1, 1, 0));
    emitter->GetTransform().SetEulerAngles(Vec3(0, 0, 90));
    ps.Emit(1);
    Frames(5, 0.1f);
    ASSERT_EQ(ps.ParticleCount(), 1u);
    const gm::Particle& p = ps.Particles()[0];
    EXPECT_NEAR(p.Position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.Position.y, 2.0f, 1e-4f) << "2 units/s upward for 0.5 s";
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
            p.Emission.Bursts = {{0.0f, 20}};
        });
    Frames(1, 0.1f);
    EXPECT_EQ(ps.ParticleCount(), 8u);
    const gm::Particle* storage = ps.Particles().data();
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
    EXPECT_FALSE(ps.IsPlaying());
    Frames(1, 0.1f);
    EXPECT_EQ(ps.ParticleCount(), alive) << "no new ones; the old ones live on";
    emitter->SetActive(false);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    emitter->SetActive(true);
    EXPECT_TRUE(ps.IsPlaying());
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
            p.Main.StartSpeedMin = p.Main.StartSpeedMax = 10.0f;
            p.Collision.Enabled = true;
            p.Collision.CollidesWith = gm::Layers::Mask(gm::Layers::kEnemies);
        });
    emitter->SetLayer(gm::Layers::kEnemies);
    emitter->AddComponent<gm::BoxCollider2D>();
    auto& emitterHits = emitter->AddComponent<ParticleHits>();
    gm::GameObject& other = box("OtherLayer", 1.5f, gm::Layers::kGround, false);
    gm::GameObject& trigger = box("Trigger", 2.2f, gm::Layers::kEnemies, true);
    gm::GameObject& target = box("Target", 4.0f, gm::Layers::kEnemies, false);

    ps.Emit(4);
    Frames(6, 0.1f);
    EXPECT_TRUE(other.GetComponent<ParticleHits>()->hits.empty());
    EXPECT_TRUE(trigger.GetComponent<ParticleHits>()->hits.empty());
    const auto& targetHits = target.GetComponent<ParticleHits>()->hits;
    ASSERT_EQ(targetHits.size(), 1u) << "four particles, one frame, one message";
    EXPECT_EQ(targetHits[0].substr(targetHits[0].find(' ') + 1), "Emitter");
    ASSERT_EQ(emitterHits.hits.size(), 1u);
    EXPECT_EQ(emitterHits.hits[0], targetHits[0].substr(0, targetHits[0].find(' ')) + " Target");
    EXPECT_EQ(ps.ParticleCount(), 0u) << "they died on the target";
}
