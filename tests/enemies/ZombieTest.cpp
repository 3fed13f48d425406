#include "EnemyFixture.h"
#include "enemies/BlueZombie.h"
#include "enemies/VomitZombie.h"
#include "enemies/ZombieHead.h"
#include "enemies/ZombieVomit.h"
#include "platform/render/Renderer.h"

using gm::BlueZombie;
using gm::Vec3;
using gm::VomitZombie;
using gm::Zombie;

namespace
{
auto Unchanged = [](auto&) {};

gm::GameObject& Child(gm::Enemy& e, const char* name)
{
    // Created in the enemy's own scene and parented to it. Children added this way arrive after
    // the enemy was built, so a test that needs them seen at enabling has to enable the enemy
    // again.
    gm::GameObject& c = e.GetScene().CreateObject(name, &e.GetGameObject());
    return c;
}

// A blue zombie that attacks again only after 5 s (the tests start its attacks themselves).
auto BlueSetup()
{
    return [](BlueZombie& z)
    {
        z.SpecialAttackAnimation = "SpecialAttack";
        z.GrabMissedAnimation = "GrabMissed";
        z.SpecialAttackDamage = 15.0f;
        // Wider than the ordinary range of 1, so that zombies placed 3 or 5 units away can still
        // start a special attack.
        z.SpecialAttackDistance = 6.0f;
        z.AttackInterval = {5.0f, 5.0f};
    };
}
} // namespace

// Walking zombies still close in a little while the world stands; standing ones stay put;
// one clinging to the hero never moves.
TEST_F(EnemyTest, ZombieSpeedFollowsItsRegime)
{
    // At 30 units it is far out of range, so it attacks only when the test tells it to.
    auto& z = MakeEnemy<Zombie>(Vec3(30, 0, 0), true, Unchanged);
    Steps(1);
    struct Case
    {
        bool paused, walking;
        float speed;
    };
    // While the world moves, a walking zombie keeps its 12 and a standing one takes the stationary
    // 10; while the world is paused they drop to 7 and 0.
    for (const Case c : {Case{false, true, 12.0f}, Case{false, false, 10.0f}, Case{true, true, 7.0f},
                         Case{true, false, 0.0f}})
    {
        game->MovingPanelPaused = c.paused;
        if (!c.walking)
        {
            z.DoAttackAction(); // stands while the attack plays
            ASSERT_TRUE(z.Attacking);
        }
        Steps(1);
        EXPECT_FLOAT_EQ(z.MovingObject()->Speed, c.speed) << c.paused << c.walking;
        // Ends the attack, so the next case starts with a walking zombie again.
        z.GetGameObject().SetActive(false);
        z.GetGameObject().SetActive(true);
    }
    game->MovingPanelPaused = false;
}

TEST_F(EnemyTest, GreenLungeStrikesOnceWithinHalfAUnitAndVomitOnEveryContact)
{
    auto& z = MakeEnemy<VomitZombie>(Vec3(30, 0, 0), true,
                                     [](VomitZombie& v)
                                     {
                                         v.SpecialAttackAnimation = "SpecialAttack";
                                         v.SpecialAttackDamage = 20.0f;
                                         v.DamageByAttack = 3.0f;
                                         // A range of 0 keeps the zombie from starting attacks of
                                         // its own once it is moved close to the hero.
                                         v.AttackRange = 0.0f;
                                     });
    z.Vomit = Child(z, "Vomit");
    // The vomit gets its damage through its source, here the 3 set as the zombie's DamageByAttack.
    auto& vomit = z.Vomit->AddConfigured<gm::ZombieVomit>([&](gm::ZombieVomit& v) { v.AttackSource = z; });
    Steps(1);
    const float full = HeroHealth();

    // Draw lunges until one comes (each attack is a lunge or a vomit at even odds).
    for (int i = 0; i < 40 && !z.IsLunging(); ++i)
    {
        z.GetGameObject().SetActive(false);
        z.GetGameObject().SetActive(true);
        z.DoAttackAction();
    }
    ASSERT_TRUE(z.IsLunging());
    Steps(5);
    EXPECT_FLOAT_EQ(HeroHealth(), full) << "far from the hero the lunge deals nothing";
    // 0.3 is inside the half unit at which the lunge strikes. It is still the same lunge, as no
    // new attack was started.
    z.GetTransform().SetPosition(Vec3(0.3f, 0.0f, 0.0f));
    Steps(5);
    EXPECT_FLOAT_EQ(HeroHealth(), full - 20.0f) << "once, however long it stays close";

    z.GetTransform().SetPosition(Vec3(30, 0, 0));
    // Three contacts without a frame between them cost 3 × 3 = 9, so vomit has no pause between
    // hits; with the lunge the hero is down 29.
    for (int i = 0; i < 3; ++i)
        vomit.OnParticleCollision(hero->GetGameObject());
    vomit.OnParticleCollision(z.GetGameObject()); // not the hero
    EXPECT_FLOAT_EQ(HeroHealth(), full - 20.0f - 3 * 3.0f);
}

TEST_F(EnemyTest, GreenDeathBurstsAndHidesOrSplatsAndKeeps)
{
    int bursts = 0, splats = 0;
    // Each death picks one of two endings at random, so zombies are killed until both have been
    // seen, 30 at most.
    for (int i = 0; i < 30 && (bursts == 0 || splats == 0); ++i)
    {
        auto& z = MakeEnemy<VomitZombie>(Vec3(30, 0, 0), true, Unchanged);
        z.SkeletonObject = *z.SkeletonAnimation->GetGameObject().GetHandle();
        z.ExplosionPS = Child(z, "Burst");
        z.BloodSplat = Child(z, "Splat");
        z.GetGameObject().SetActive(false); // enabled again with its children wired
        z.GetGameObject().SetActive(true);
        Steps(1);
        z.Die();
        const bool burst = z.ExplosionPS->ActiveSelf();
        // Exactly one of the two effects may be showing.
        EXPECT_NE(burst, z.BloodSplat->ActiveSelf());
        // The two waits add up to 0.5 s and put one check before the 0.4 s mark and one after it.
        Seconds(0.3f);
        EXPECT_TRUE(z.SkeletonObject->ActiveSelf());
        Seconds(0.2f);
        EXPECT_EQ(z.SkeletonObject->ActiveSelf(), !burst) << "a burst hides the body 0.4 s after death";
        (burst ? bursts : splats)++;
        scene().Destroy(z.GetGameObject());
    }
    // Without these two checks the test could pass having seen just one of the endings.
    EXPECT_GT(bursts, 0);
    EXPECT_GT(splats, 0);
}

TEST_F(EnemyTest, SecondBlueZombieThrowsItsHeadWhileTheHeroIsHeld)
{
    auto& first = MakeEnemy<BlueZombie>(Vec3(0.2f, 0, 0), true, BlueSetup());
    auto& second = MakeEnemy<BlueZombie>(Vec3(3.0f, 0, 0), true, BlueSetup());
    Steps(1);
    // Whatever was drawn, make the first a grabber.
    while (first.DoSpecialAttack())
    {
        first.GetGameObject().SetActive(false);
        first.GetGameObject().SetActive(true);
    }
    // Has to come before the second zombie is asked: it is the hero being held that makes the
    // other one a thrower, with no redrawing needed.
    first.DoAttackAction();
    EXPECT_TRUE(first.IsGrabbing());
    EXPECT_TRUE(hero->AnyGrabbed());
    EXPECT_TRUE(second.DoSpecialAttack());
    second.DoAttackAction();
    EXPECT_TRUE(second.IsThrowingHead());

    auto& head = Child(second, "Head")
                     .AddConfigured<gm::ZombieHead>([&](gm::ZombieHead& h) { h.DamageSource = second; });
    const float before = HeroHealth();
    head.TriggerEnter(hero->GetGameObject());
    head.TriggerEnter(hero->GetGameObject());
    EXPECT_FLOAT_EQ(HeroHealth(), before - 15.0f) << "a head strikes once";

    // Killed while holding: the hero is let go and the kill counts.
    Steps(3);
    EXPECT_TRUE(first.IsHolding());
    first.Hit(100.0f, gm::Vec2(0, 0), gm::Vec2(0, 0));
    EXPECT_FALSE(hero->AnyGrabbed());
    EXPECT_EQ(game->BlueZombiesKilled, 1);
}

TEST_F(EnemyTest, HeadTosserDiesInItsFirstSecondButIsSpentAfter)
{
    // One time on each side of the first second after the attack starts.
    for (const float shotAfter : {0.5f, 1.2f})
    {
        auto& z = MakeEnemy<BlueZombie>(Vec3(3.0f, 0, 0), true, BlueSetup());
        Steps(1);
        while (!z.DoSpecialAttack())
        {
            z.GetGameObject().SetActive(false);
            z.GetGameObject().SetActive(true);
        }
        // The tally carries over from one round to the next, so the difference is compared and not
        // the total.
        const int kills = game->BlueZombiesKilled;
        z.DoAttackAction();
        Seconds(shotAfter);
        z.Hit(100.0f, gm::Vec2(3, 0), gm::Vec2(0, 0));
        EXPECT_EQ(game->BlueZombiesKilled - kills, shotAfter < 1.0f ? 1 : 0) << shotAfter;
        scene().Destroy(z.GetGameObject());
        Steps(1);
    }
}

TEST_F(EnemyTest, MissedGrabReleasesTheHeroWithoutAKill)
{
    // 5 units is within the special attack distance of 6, but too far for the grab to reach the
    // hero in time.
    auto& z = MakeEnemy<BlueZombie>(Vec3(5.0f, 0, 0), true, BlueSetup());
    z.GrabAnchor = Child(z, "Anchor");
    Steps(1);
    while (z.DoSpecialAttack())
    {
        z.GetGameObject().SetActive(false);
        z.GetGameObject().SetActive(true);
    }
    z.DoAttackAction();
    // The hero counts as grabbed from the start of the attack, before the zombie arrives, so a
    // miss has to undo that.
    ASSERT_TRUE(hero->AnyGrabbed());
    Seconds(1.1f);
    EXPECT_FALSE(hero->AnyGrabbed());
    EXPECT_FALSE(z.IsGrabbing());
    // Spent but not credited: the zombie is finished, yet the kill count stays at 0.
    EXPECT_TRUE(z.IsSpent());
    EXPECT_EQ(z.SkeletonAnimation->AnimationName(), "GrabMissed");
    EXPECT_EQ(game->BlueZombiesKilled, 0);
}

// The held hero died and a new one came: the zombie neither snaps onto the new hero nor,
// when it dies, lets go of a grab that another zombie made on the new one.
TEST_F(EnemyTest, BlueZombieLetsGoOfAHeroThatIsGone)
{
    auto& first = MakeEnemy<BlueZombie>(Vec3(0.2f, 0, 0), true, BlueSetup());
    Steps(1);
    while (first.DoSpecialAttack())
    {
        first.GetGameObject().SetActive(false);
        first.GetGameObject().SetActive(true);
    }
    first.DoAttackAction();
    // Longer than the time in which a missed grab gives up, so the zombie is really holding the
    // hero.
    Seconds(1.2f);
    ASSERT_TRUE(first.IsHolding());
    const Vec3 clingAt = first.GetTransform().Position();

    scene().Destroy(hero->GetGameObject());
    Steps(1);
    // From the destruction until this assignment `hero` points at an object that is gone. The new
    // hero stands more than 4 units from the zombie, so a snap onto it would far exceed the 0.5
    // allowed below.
    hero = &MakeHero(Vec3(-4.0f, 2.0f, 0.0f));
    Steps(2);
    // Confirms that the game now knows the new hero; otherwise the zombie would have had nobody to
    // snap onto.
    ASSERT_EQ(game->SingletonPlayer.Get(), hero);
    EXPECT_FALSE(first.IsHolding());
    EXPECT_LT(glm::distance(first.GetTransform().Position(), clingAt), 0.5f) << "no snap onto the new hero";

    auto& second = MakeEnemy<BlueZombie>(Vec3(-4.0f, 2.0f, 0), true, BlueSetup());
    Steps(1);
    while (second.DoSpecialAttack())
    {
        second.GetGameObject().SetActive(false);
        second.GetGameObject().SetActive(true);
    }
    second.DoAttackAction();
    ASSERT_TRUE(hero->AnyGrabbed());
    // The first zombie's grab was on the old hero, so its death must leave the new hero's grabbed
    // state alone.
    first.Hit(100.0f, gm::Vec2(0, 0), gm::Vec2(0, 0));
    EXPECT_TRUE(hero->AnyGrabbed()) << "the first zombie's death does not clear the second one's grab";
}

TEST_F(EnemyTest, BarricadeDamageFlashesOnceAtATimeAndSparesTheDead)
{
    auto& z = MakeEnemy<Zombie>(Vec3(30, 0, 0), true, Unchanged);
    // The skeleton animation is itself a renderer, so the flash can be read from its property
    // block.
    z.SkeletonMesh = gm::Handle<gm::Renderer>(z.SkeletonAnimation.Get());
    Steps(1);
    z.BarricadeDamage(3.0f);
    EXPECT_FLOAT_EQ(z.Health(), 7.0f);
    EXPECT_TRUE(z.FlashPlaying());
    gm::MaterialPropertyBlock block;
    // Read without a step in between, as the flash starts inside the damage call.
    z.SkeletonMesh->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_FillPhase"), 0.9f);
    Seconds(0.2f);
    EXPECT_FALSE(z.FlashPlaying());
    z.SkeletonMesh->GetPropertyBlock(block);
    // The property is taken away after the flash and not merely set to 0, which leaves the
    // material's own value in force.
    EXPECT_FALSE(block.HasProperty("_FillPhase"));

    z.Die();
    // Taken after Die, so the comparison holds whatever health dying leaves behind.
    const float dead = z.Health();
    z.BarricadeDamage(3.0f);
    EXPECT_FLOAT_EQ(z.Health(), dead);
    EXPECT_TRUE(z.FlashPlaying()) << "a dead zombie may still flash";

    // Switched off mid-flash, the zombie can flash again in its next life.
    z.GetGameObject().SetActive(false);
    z.GetGameObject().SetActive(true);
    EXPECT_FALSE(z.FlashPlaying());
}

// A zombie's blows land on whoever is the hero at that moment, and only when it is the robot:
// the hero changing to a plain runner, back to a robot, or to a new robot made after the
// last one was destroyed, must be seen at the next blow.
TEST_F(EnemyTest, ZombieBlowsReachTheHeroOfTheMomentWhenItIsTheRobot)
{
    auto& z = MakeEnemy<VomitZombie>(Vec3(30, 0, 0), true, [](VomitZombie& v) { v.DamageByAttack = 3.0f; });
    Steps(1);
    gm::Player* first = hero;
    const float full = first->Health();
    z.VomitAttack();
    EXPECT_FLOAT_EQ(first->Health(), full - 3.0f);

    gm::GameObject& runnerObject = scene().CreateObject("Runner");
    gm::PlayableCharacter& runner = runnerObject.AddComponent<gm::PlayableCharacter>();
    game->SingletonPlayer = runner;
    z.VomitAttack(); // not the robot: nobody is hurt
    EXPECT_FLOAT_EQ(first->Health(), full - 3.0f);

    game->SingletonPlayer = *first;
    z.VomitAttack();
    EXPECT_FLOAT_EQ(first->Health(), full - 6.0f) << "the robot again";

    scene().Destroy(first->GetGameObject());
    Steps(1);
    hero = &MakeHero(Vec3(0.0f));
    Steps(1);
    ASSERT_EQ(game->SingletonPlayer.Get(), hero);
    const float fresh = hero->Health();
    z.VomitAttack();
    EXPECT_FLOAT_EQ(hero->Health(), fresh - 3.0f) << "the new robot";
}
