#include "weapons/Laser.h"

#include "enemies/EnemyFixture.h"
#include "enemies/Zombie.h"
#include "platform/core/Template.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/LineRenderer.h"
#include "presentation/VfxManager.h"

using gm::Vec3;
using gm::Zombie;

namespace
{
auto NoChange = [](auto&) {};

// A hit effect that stays up for a long while, so every effect shown is a copy of its own.
const gm::Template& LongHit()
{
    static const gm::Template t{
        "LongHit", [](gm::GameObject& root)
        { root.AddConfigured<gm::ParticleSystem>([](gm::ParticleSystem& p) { p.Main.Duration = 100.0f; }); }};
    return t;
}
} // namespace

// A beam of 10 damage a second at the origin pointing along +x, with the hero out of its way.
class LaserTest : public EnemyTest
{
protected:
    void SetUp() override
    {
        EnemyTest::SetUp();
        hero->GetTransform().SetPosition(Vec3(0.0f, -20.0f, 0.0f));
        vfx = gm::VfxManager::Instance();
        gm::GameObject& beam = scene().CreateObject("Beam");
        line = &beam.AddConfigured<gm::LineRenderer>([](gm::LineRenderer& l) { l.SetPositionCount(2); });
        laser = &beam.AddConfigured<gm::Laser>(
            [](gm::Laser& l)
            {
                l.Thickness = 0.3f;
                l.Damage = 10.0f;
                l.HitVfx = &LongHit();
            });
    }

    Zombie& ZombieAt(const Vec3& at, float health = 100.0f)
    {
        return MakeEnemy<Zombie>(at, true, [&](Zombie& z) { z.TotalHealth = health; });
    }
    void Aim(float degrees) { laser->GetTransform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, degrees)); }

    gm::VfxManager* vfx = nullptr;
    gm::LineRenderer* line = nullptr;
    gm::Laser* laser = nullptr;
};

TEST_F(LaserTest, BurnsTheNearestTargetByDamageTimesTheStepAndPassesThroughCorpses)
{
    Zombie& corpse = ZombieAt(Vec3(4, 0, 0), 1.0f);
    Zombie& next = ZombieAt(Vec3(8, 0, 0));
    Steps(1);
    corpse.Hit(5.0f, gm::Vec2(4, 0), gm::Vec2(0));
    ASSERT_TRUE(corpse.IsDead());
    Steps(1);
    EXPECT_EQ(laser->Target(), &next.GetGameObject());
    Steps(10);
    EXPECT_NEAR(next.Health(), 100.0f - 11 * 10.0f * 0.02f, 1e-3f);
    EXPECT_NEAR(line->GetPosition(1).x, 8.0f - 0.4f, 0.05f) << "the beam ends on the target";
}

TEST_F(LaserTest, TargetsOutOfReachOrBehindSomethingElseAreNotBurnt)
{
    laser->MaxLength = 6.0f;
    Zombie& far = ZombieAt(Vec3(7, 0, 0));
    Steps(5);
    EXPECT_EQ(laser->Target(), nullptr);
    EXPECT_FLOAT_EQ(far.Health(), 100.0f);
    EXPECT_EQ(line->GetPosition(1), Vec3(6.0f, 0.0f, 0.0f)) << "drawn at full length";

    // The first thing in the sweep decides: an untagged obstacle stops the beam harmlessly.
    laser->MaxLength = 20.0f;
    gm::GameObject& crate = scene().CreateObject("Crate");
    crate.SetLayer(gm::Layers::kBarricades);
    crate.GetTransform().SetPosition(Vec3(3, 0, 0));
    crate.AddConfigured<gm::BoxCollider2D>([](gm::BoxCollider2D& c) { c.SetSize(gm::Vec2(1.0f)); });
    Steps(5);
    EXPECT_EQ(laser->Target(), nullptr);
    EXPECT_FLOAT_EQ(far.Health(), 100.0f);
}

// Pooled copies share their template's name: the effect gap goes by the object, so moving to
// a twin shows its effect at once, while one held target gets one every 0.1 s at most.
TEST_F(LaserTest, HitEffectsAtMostEveryGapOnOneTargetAndAtOnceOnAnother)
{
    ZombieAt(Vec3(5, 0, 0));
    ZombieAt(Vec3(5, 5, 0));
    Steps(1);
    const std::size_t before = vfx->Hits().size();
    Steps(50); // one second on the first zombie
    const std::size_t onFirst = vfx->Hits().size() - before;
    EXPECT_GE(onFirst, 8u);
    EXPECT_LE(onFirst, 10u);

    Aim(45.0f);
    Steps(1);
    ASSERT_NE(laser->Target(), nullptr);
    EXPECT_EQ(vfx->Hits().size() - before, onFirst + 1) << "the twin gets its effect on the first step";
}
