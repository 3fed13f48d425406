/*
 * Checks how the hero loses and regains health, what the boosts change, and how each way of dying
 * ends the run. Most tests take a hero from RunningHero, act on it directly, then step time and
 * look at the hero, the game manager and the recorded events. A dead hero is gone from the scene,
 * so after a death the checks go through the game manager and not through the old reference.
 */
#include "PlayerFixture.h"
#include "presentation/VfxManager.h"
#include "run/DamageSource.h"

namespace
{
using gm::DamageSource;
using gm::GameManager;
using gm::Vec3;

class PlayerHealthTest : public PlayerTest
{
protected:
    // A hero done appearing, in a run that has started.
    gm::Player& RunningHero()
    {
        // A hero takes no damage while it appears, so this waits out that second with 0.2 s to
        // spare.
        MakeLevel();
        Wait(AppearSeconds + 0.2f);
        return *Hero();
    }
    void HitFor(gm::Player& hero, float damage)
    {
        hero.Hit(damage, nullptr, &DamageSource::GreenZombie(), Vec3(0.0f), false);
    }
};

TEST_F(PlayerHealthTest, ZeroHealthIsAliveAndTheNextHitKillsOnce)
{
    gm::Player& hero = RunningHero();
    HitFor(hero, 50.0f);
    HitFor(hero, 50.0f);
    // Two hits of 50 bring 100 to exactly 0, which does not kill; death needs one more hit.
    EXPECT_EQ(hero.Health(), 0.0f);
    Frames(1);
    EXPECT_NE(Hero(), nullptr);

    // Two more hits in the same frame: one death, one "LifeLost", one revive screen.
    HitFor(hero, 1.0f);
    HitFor(hero, 1.0f);
    // Long enough for a late second "LifeLost" to show up in the count.
    Wait(1.5f);
    EXPECT_EQ(events.Count("LifeLost"), 1);
    EXPECT_EQ(game->Status, GameManager::GameStatus::LifeLost);
    EXPECT_EQ(game->DamageSource, &DamageSource::GreenZombie());
    EXPECT_EQ(game->SingletonPlayer.Get(), nullptr);
}

TEST_F(PlayerHealthTest, BoostsProtectAndHealingStopsAtFullHealth)
{
    gm::Player& hero = RunningHero();
    hero.ApplyInvincibleBoost(1, 2.0f);
    HitFor(hero, 40.0f);
    EXPECT_EQ(hero.Health(), 100.0f);
    Wait(2.1f);
    HitFor(hero, 40.0f);
    // Only the hit after the boost counts: 100 - 40 = 60. The pickups then give 90, and 120 cut to
    // 100.
    EXPECT_EQ(hero.Health(), 60.0f);
    hero.OnPickupHealth(30.0f);
    EXPECT_EQ(hero.Health(), 90.0f);
    hero.OnPickupHealth(30.0f);
    EXPECT_EQ(hero.Health(), 100.0f);

    // The boost is a share of the total: 100 grows by half to 150, and current health is filled to
    // match.
    hero.ApplyHealthBoost(0.5f);
    EXPECT_EQ(hero.TotalHealth, 150.0f);
    EXPECT_EQ(hero.Health(), 150.0f);
}

TEST_F(PlayerHealthTest, ASpeedBoostLastsToItsDistanceAndRestoresTheSpeed)
{
    gm::Player& hero = RunningHero();
    const float before = level->Speed;
    hero.ApplySpeedBoost(1, 20); // 20 m of the run
    EXPECT_EQ(level->Speed, hero.TurboSpeed);
    EXPECT_TRUE(hero.IsTurboSpeeding());
    // The speed boost also protects, so this hit costs nothing.
    HitFor(hero, 50.0f);
    EXPECT_EQ(hero.Health(), 100.0f);
    // At 20 units/s (4 m/s) from ~2.4 m, 20 m takes about 4.4 s; the check runs once a second.
    level->SpeedAcceleration = 0.0f;
    // After 3 s the run is at about 14.4 m, still short of 20. After 6 s it is past 26 m, which
    // leaves room for the once-a-second check.
    Wait(3.0f);
    EXPECT_TRUE(hero.IsTurboSpeeding());
    Wait(3.0f);
    EXPECT_FALSE(hero.IsTurboSpeeding());
    EXPECT_NEAR(level->Speed, before, 1e-4);
}

TEST_F(PlayerHealthTest, ATimeBoostLengthensTheTimer)
{
    gm::Player& hero = RunningHero();
    const float left = game->TimeLeft;
    hero.ApplyTimeBoost(15.0f);
    EXPECT_EQ(game->TotalSeconds, 75.0f);
    // No frame runs between the two readings, so the boost alone accounts for the difference.
    EXPECT_NEAR(game->TimeLeft, left + 15.0f, 1e-4);
}

TEST_F(PlayerHealthTest, AZombieHoldsTheHeroOneAtATime)
{
    gm::Player& hero = RunningHero();
    EXPECT_TRUE(hero.Grab());
    EXPECT_FALSE(hero.Grab());
    EXPECT_TRUE(hero.AnyGrabbed());
    hero.Ungrab();
    EXPECT_FALSE(hero.AnyGrabbed());
    EXPECT_TRUE(hero.Grab());
}

TEST_F(PlayerHealthTest, TheInfectionHaltsTheWorldAfterASecondAndKillsAfterTwoAndAHalf)
{
    gm::Player& hero = RunningHero();
    // Far more than the timer holds, so the time left stops at 0 and the dying starts within this
    // call, before any frame.
    game->ChangeTimeLeft(-1000.0f);
    EXPECT_EQ(game->TimeLeft, 0.0f);
    EXPECT_TRUE(hero.IsDying());
    HitFor(hero, 500.0f); // dying: health is no longer lowered
    EXPECT_EQ(hero.Health(), 100.0f);
    // The checks fall at 0.9 s, 1.1 s and 2.6 s, either side of the halt at 1 s and just after the
    // death at 2.5 s.
    Wait(0.9f);
    EXPECT_FALSE(game->MovingPausedDying);
    Wait(0.2f);
    EXPECT_TRUE(game->MovingPausedDying);
    Wait(1.5f);
    EXPECT_FALSE(game->MovingPausedDying);
    EXPECT_EQ(game->SingletonPlayer.Get(), nullptr);
    Wait(1.1f);
    EXPECT_EQ(events.Count("LifeLost"), 1);
    EXPECT_EQ(game->DamageSource, &DamageSource::Infection());
}

TEST_F(PlayerHealthTest, ADeathByTheBoundsDuringTheInfectionHaltReleasesTheWorld)
{
    gm::Player& hero = RunningHero();
    game->ChangeTimeLeft(-1000.0f);
    // Lands between the halt at 1 s and the infection's own kill at 2.5 s.
    Wait(1.2f);
    ASSERT_TRUE(game->MovingPausedDying);
    hero.GetTransform().SetPosition(Vec3(0.0f, 50.0f, 0.0f));
    Frames(2);
    EXPECT_EQ(game->SingletonPlayer.Get(), nullptr);
    EXPECT_FALSE(game->MovingPausedDying);
    // Runs past the moment the infection would have killed, to show that it neither halts the
    // world again nor reports a second death.
    Wait(3.0f);
    EXPECT_FALSE(game->MovingPausedDying);
    EXPECT_EQ(events.Count("LifeLost"), 1);
}

TEST(PlayerHealthBar, OpacityFadesInStaysAndFadesOut)
{
    // With 0.2 s in, 1 s of stay and 1 s out, 0.1 is halfway in (0.1 / 0.2) and 1.7 is halfway out
    // (1.7 - 1.2 = 0.5). Times outside 0 to 2.2 give 0.
    struct Case
    {
        float t, opacity;
    } cases[] = {{-0.1f, 0.0f}, {0.1f, 0.5f}, {0.5f, 1.0f}, {1.7f, 0.5f}, {2.2f, 0.0f}, {1e9f, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(gm::Player::HealthBarOpacity(c.t, 0.2f, 1.0f, 1.0f), c.opacity, 1e-5) << c.t;
}
} // namespace

namespace
{
// Hit sparks come at most every 0.3 s: none while appearing, the armour's own while boosted.
TEST_F(PlayerHealthTest, HitEffectsAreSpacedAndMatchTheHerosState)
{
    auto* vfx = &scene().CreateObject("VfxManager").AddComponent<gm::VfxManager>();
    gm::Template spark{"Spark", [](gm::GameObject&) {}};
    gm::Template vomit{"Vomit", [](gm::GameObject&) {}};
    gm::Template shield{"Shield", [](gm::GameObject&) {}};
    // The old builder is copied into the new lambda before the assignment replaces it, so the hero
    // is still built as in the fixture and then gets its effects.
    heroTemplate =
        gm::Template{"Hero", [build = heroTemplate.build, &spark, &vomit, &shield](gm::GameObject& root)
                     {
                         build(root);
                         auto* p = root.GetComponent<gm::Player>();
                         p->HitVfx = &spark;
                         p->VomitHitVfx = &vomit;
                         p->InvincibleHitVfx = {&shield};
                     }};
    MakeLevel();
    Frames(2);
    gm::Player& hero = *Hero();
    auto shown = [&](const char* name)
    {
        int n = 0;
        // Entries whose object is gone are skipped; the rest are matched by the copy prefix plus
        // the template's name.
        for (const auto& h : vfx->Hits())
            if (h && h->Name() == std::string(gm::VfxManager::kCopyPrefix) + name)
                ++n;
        return n;
    };
    hero.Hit(10.0f, nullptr, nullptr, Vec3(0.0f), false); // appearing: no spark, no damage
    EXPECT_EQ(vfx->Hits().size(), 0u);
    Wait(AppearSeconds + 0.2f);

    hero.Hit(10.0f, nullptr, nullptr, Vec3(0.0f), false);
    Wait(0.1f);
    hero.Hit(10.0f, nullptr, nullptr, Vec3(0.0f), true); // 0.1 s later: no second spark
    EXPECT_EQ(shown("Spark"), 1);
    EXPECT_EQ(shown("Vomit"), 0);
    // The spacing holds back only the effect: both hits after the appearance cost 10 each.
    EXPECT_EQ(hero.Health(), 80.0f);
    // Now 0.4 s after the first spark, so the next effect is allowed.
    Wait(0.3f);
    hero.Hit(10.0f, nullptr, nullptr, Vec3(0.0f), true);
    EXPECT_EQ(shown("Vomit"), 1);

    hero.ApplyInvincibleBoost(1, 5.0f);
    Wait(0.4f);
    hero.Hit(10.0f, nullptr, nullptr, Vec3(0.0f), false);
    EXPECT_EQ(shown("Shield"), 1);
    // The vomit hit took 80 to 70, and the boosted hit took nothing.
    EXPECT_EQ(hero.Health(), 70.0f);
}
} // namespace
