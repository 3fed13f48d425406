#include "enemies/MiniBoss.h"

#include "EnemyFixture.h"
#include "enemies/DroneGroup.h"
#include "enemies/SecurityDrone.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Template.h"
#include "presentation/SoundManager.h"
#include "presentation/VfxManager.h"
#include "run/DamageTaken.h"
#include "run/IRunAnnouncer.h"
#include "scenes/BossTemplates.h"
#include "scenes/DroneTemplates.h"
#include "world/MiniBossPresence.h"

#include <set>

using gm::MiniBoss;
using gm::MiniBossVariant;
using gm::Vec2;
using gm::Vec3;

// The game's mini boss (stop distance 13, a 2-s shock wave) against the hero at the origin, the
// run at speed 30 from a start of 10 and not speeding up by itself.
class MiniBossTest : public EnemyTest
{
protected:
    void SetUp() override
    {
        EnemyTest::SetUp();
        gm::VfxManager::Instance();
        gm::hazards::LetEnemyShotsThrough(scene());
        level->InitialSpeed = 10.0f;
        level->Speed = 30.0f;
        level->SpeedAcceleration = 0.0f;
    }
    MiniBoss& Boss(const Vec3& at)
    {
        gm::GameObject& root = scene().Instantiate(gm::hazards::MiniBoss(), at, gm::Quat(1, 0, 0, 0));
        return *root.GetComponent<MiniBoss>();
    }
    static void Reenable(MiniBoss& b)
    {
        b.GetGameObject().SetActive(false);
        b.GetGameObject().SetActive(true);
    }
    static MiniBossVariant Variant(bool ordered, float damage, bool aim = false)
    {
        MiniBossVariant v;
        v.Ordered = ordered;
        v.BulletDamage = damage;
        v.AutoAim = aim;
        v.HueShift = gm::Color(damage / 100.0f, 0.0f, 0.0f, 1.0f);
        return v;
    }
    // The hero stands on a road just under its feet.
    void Ground()
    {
        gm::GameObject& road = scene().CreateObject("Road");
        road.SetLayer(gm::Layers::kGround);
        road.GetTransform().SetPosition(Vec3(0, -1.35f, 0));
        road.AddConfigured<gm::BoxCollider2D>([](gm::BoxCollider2D& c) { c.SetSize(Vec2(60.0f, 1.0f)); });
        Steps(2);
    }
    float StompDamage() const
    {
        const gm::DamageTaken* t = gm::DamageTaken::Registered();
        return t ? t->By(gm::DamageSource::Type::MiniBoss) : 0.0f;
    }
};

// Ordered variants go by the bosses destroyed so far, then a random unordered one, and with
// none left the boss keeps its last look and damage. An instance's very first appearance fires
// with LaserDamage: its first start runs after its first enabling.
TEST_F(MiniBossTest, TakesItsVariantByTheBossesDestroyedSoFar)
{
    MiniBoss& b = Boss(Vec3(40, 0, 0));
    b.IsAttacker = false;
    b.LaserDamage = 99.0f;
    b.Variants = {Variant(true, 51), Variant(false, 53), Variant(true, 52), Variant(false, 54)};
    Reenable(b);
    EXPECT_FLOAT_EQ(b.ShotDamage(), 51.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(b.ShotDamage(), 99.0f) << "the first appearance fires with LaserDamage";
    EXPECT_TRUE(gm::MiniBossPresence::Showing);
    EXPECT_EQ(gm::MiniBossPresence::LatestPosition, Vec3(40, 0, 0));

    Reenable(b);
    EXPECT_FLOAT_EQ(b.ShotDamage(), 51.0f) << "later appearances use the variant";
    EXPECT_FLOAT_EQ(b.HueColor().r, 0.51f);
    game->MiniBossesKilled = 1;
    Reenable(b);
    EXPECT_FLOAT_EQ(b.ShotDamage(), 52.0f);

    game->MiniBossesKilled = 2;
    std::set<float> drawn;
    for (int i = 0; i < 40; ++i)
    {
        Reenable(b);
        drawn.insert(b.ShotDamage());
    }
    EXPECT_EQ(drawn, (std::set<float>{53.0f, 54.0f}));

    const float last = b.ShotDamage();
    b.Variants = {Variant(true, 51)};
    Reenable(b);
    EXPECT_FLOAT_EQ(b.ShotDamage(), last) << "no variant left: it keeps its last one";
    b.GetGameObject().SetActive(false);
    EXPECT_FALSE(gm::MiniBossPresence::Showing);
}

TEST_F(MiniBossTest, HaltsTheWorldToFightAndOnDyingEasesTheSpeedAndLetsItGo)
{
    MiniBoss& b = Boss(Vec3(12, 0, 0));
    b.IsAttacker = false;
    Steps(1);
    EXPECT_TRUE(game->MovingPanelPaused);
    EXPECT_TRUE(b.HoldsWorld());
    EXPECT_EQ(analytics.bossEvents, std::vector<std::string>{"encountered"});
    ASSERT_NE(b.BgmAudioSource(), nullptr);
    EXPECT_TRUE(b.BgmAudioSource()->IsPlaying());
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(b.BgmAudioSource()->Volume, b.BgmVolume) << "faded in over a second";
    Steps(10);
    EXPECT_EQ(analytics.bossEvents.size(), 1u) << "encountered once";

    const float timeBefore = game->TimeLeft;
    b.Hit(1000.0f, Vec2(12, 2), Vec2(-1, 0));
    EXPECT_EQ(analytics.bossEvents, (std::vector<std::string>{"encountered", "defeated after 0"}));
    EXPECT_EQ(game->MiniBossesKilled, 1);
    EXPECT_GT(game->TimeLeft, timeBefore + 19.0f);
    EXPECT_FALSE(b.HealthBarCanvas->ActiveSelf());

    Seconds(1.0f);
    EXPECT_TRUE(game->MovingPanelPaused) << "held until the death animation ends";
    Seconds(2.2f);
    EXPECT_FALSE(game->MovingPanelPaused);
    EXPECT_NEAR(level->Speed, 14.0f, 1e-3f) << "a fifth of the gained speed is kept";
}

// What the player is told: the boss holding the world (once, however long the fight) and its
// fall with the time its kill gave back.
class HeardAnnouncements final : public gm::IRunAnnouncer
{
public:
    std::vector<std::string> heard;
    void OnMiniBossEngaged() override { heard.push_back("engaged"); }
    void OnMiniBossDestroyed(float bonus) override
    {
        heard.push_back("destroyed +" + std::to_string(static_cast<int>(bonus)));
    }
    void OnNewBest() override { heard.push_back("best"); }
};

TEST_F(MiniBossTest, TellsThePlayerWhenItHoldsTheWorldAndWhatItsFallGives)
{
    HeardAnnouncements announcer;
    scene().RegisterInterface<gm::IRunAnnouncer>(&announcer);
    MiniBoss& far = Boss(Vec3(40, 0, 0));
    far.IsAttacker = false;
    Steps(5);
    EXPECT_TRUE(announcer.heard.empty()) << "still approaching";
    far.GetGameObject().SetActive(false);

    MiniBoss& b = Boss(Vec3(12, 0, 0));
    b.IsAttacker = false;
    Steps(20);
    EXPECT_EQ(announcer.heard, std::vector<std::string>{"engaged"});
    const float timeBefore = game->TimeLeft;
    b.Hit(1000.0f, Vec2(12, 2), Vec2(-1, 0));
    const int bonus = static_cast<int>(game->TimeLeft - timeBefore + 0.5f);
    ASSERT_GT(bonus, 0);
    EXPECT_EQ(announcer.heard, (std::vector<std::string>{"engaged", "destroyed +" + std::to_string(bonus)}));
    scene().UnregisterInterface<gm::IRunAnnouncer>(&announcer);
}

// Only the end event of the death animation used to let the world go: a boss without that
// event, or switched off while dying, left the world halted for the rest of the run.
TEST_F(MiniBossTest, TheWorldGoesOnWithoutTheEndEventAndWhenTheBossIsSwitchedOff)
{
    for (const bool switchedOff : {false, true})
    {
        game->MovingPanelPaused = false;
        MiniBoss& b = Boss(Vec3(12, 0, 0));
        b.IsAttacker = false;
        b.DeathEndEvent.clear();
        Steps(1);
        ASSERT_TRUE(game->MovingPanelPaused);
        b.Hit(1000.0f, Vec2(12, 2), Vec2(-1, 0));
        Steps(5);
        if (switchedOff)
            b.GetGameObject().SetActive(false);
        else
            Seconds(1.7f);
        Steps(1);
        EXPECT_FALSE(game->MovingPanelPaused) << (switchedOff ? "switched off" : "death animation done");
        EXPECT_FALSE(b.HoldsWorld());
        scene().Destroy(b.GetGameObject());
        Steps(1);
    }
}

// The shock wave lasts 2 s: floor(0.75 × 2 ÷ 0.2) = 7 hits from 0.5 s after the stomp, each of
// AttackDamage, on a hero that stands on the ground; a hero in the air is not hit.
TEST_F(MiniBossTest, TheStompHitsOnlyAGroundedHero)
{
    Ground();
    ASSERT_TRUE(hero->IsGrounded());
    MiniBoss& b = Boss(Vec3(40, 0, 0));
    b.IsAttacker = false;
    Steps(1);
    b.Stomp();
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(StompDamage(), 0.0f);
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(StompDamage(), 7.0f * b.AttackDamage());
    EXPECT_FALSE(b.StompVfx->ActiveSelf()) << "the wave is hidden after its duration";

    hero->GetTransform().SetPosition(Vec3(0, 4, 0));
    Steps(2);
    ASSERT_FALSE(hero->IsGrounded());
    b.Stomp();
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(StompDamage(), 7.0f * b.AttackDamage());
}

// Out of range every attack releases drones; in range a flying hero is never answered with
// drones, only with the laser or the stomp.
TEST_F(MiniBossTest, ChoosesDronesOutOfRangeAndNeverAgainstAFlyingHeroInRange)
{
    level->Speed = 0.0f; // the boss stays where it is put
    for (const float x : {30.0f, 12.0f})
    {
        MiniBoss& b = Boss(Vec3(x, 0, 0));
        b.IsAttacker = false;
        Steps(1);
        std::set<std::string> chosen;
        for (int i = 0; i < 40; ++i)
        {
            b.Attacking = false;
            b.DoAttackAction();
            EXPECT_TRUE(b.Attacking);
            Steps(1);
            chosen.insert(std::string(b.SkeletonAnimation->AnimationName()));
        }
        if (x > 20.0f)
            EXPECT_EQ(chosen, std::set<std::string>{"DroneSpawn"});
        else
            EXPECT_EQ(chosen, (std::set<std::string>{"Laser", "Stomp"}));
        scene().Destroy(b.GetGameObject());
        Steps(1);
    }
}

TEST_F(MiniBossTest, ABossKilledWhileAimingDiesOnceAndDoesNotAttack)
{
    MiniBoss& b = Boss(Vec3(12, 0, 0));
    b.IsAttacker = false;
    b.Variants = {Variant(true, 20, true)};
    Reenable(b);
    Steps(1);
    ASSERT_TRUE(b.AutoAims());
    b.StartRoutine(b.Aim(1.0f, false));
    b.StartRoutine(b.SetAnimation(1.0f, &b.LaserAnimation));
    Seconds(0.5f);
    b.Hit(1000.0f, Vec2(12, 2), Vec2(-1, 0));
    Seconds(1.0f);
    EXPECT_EQ(b.SkeletonAnimation->AnimationName(), "Death");
    EXPECT_EQ(game->MiniBossesKilled, 1);
    EXPECT_EQ(std::count(analytics.bossEvents.begin(), analytics.bossEvents.end(), "defeated after 0"), 1);
}

// Every release used to make a new group that was never removed; a group whose drones are all
// gone is released again instead.
TEST_F(MiniBossTest, DroneGroupsAreReusedOnceTheirDronesAreGone)
{
    MiniBoss& b = Boss(Vec3(40, 0, 0));
    b.IsAttacker = false;
    Steps(1);
    b.SpawnDrone();
    b.SpawnDrone();
    ASSERT_EQ(b.DroneGroups().size(), 2u);
    gm::GameObject& first = *b.DroneGroups()[0].Get();
    for (const auto& drone : first.GetComponent<gm::DroneGroup>()->Drones())
        drone->GetGameObject().SetActive(false);
    Steps(1);
    EXPECT_FALSE(first.ActiveSelf());

    b.SpawnDrone();
    EXPECT_EQ(b.DroneGroups().size(), 2u);
    EXPECT_TRUE(first.ActiveSelf());
    for (const auto& drone : first.GetComponent<gm::DroneGroup>()->Drones())
    {
        EXPECT_TRUE(drone->GetGameObject().ActiveSelf());
        EXPECT_FLOAT_EQ(drone->Health(), drone->TotalHealth) << "each drone starts a fresh life";
    }
}

TEST_F(MiniBossTest, ItsMusicFollowsThePlayersMusicSwitch)
{
    gm::SoundManager* sound = gm::SoundManager::Instance();
    sound->SetMusic(false);
    MiniBoss& b = Boss(Vec3(12, 0, 0));
    b.IsAttacker = false;
    Steps(2);
    ASSERT_TRUE(b.BgmAudioSource()->IsPlaying());
    EXPECT_TRUE(b.BgmAudioSource()->Mute);
    sound->SetMusic(true);
    Steps(1);
    EXPECT_FALSE(b.BgmAudioSource()->Mute);
}
