/*
 * Checks the life cycle that enemies share: taking hits, dying, being enabled again, going away at
 * game over, timing attacks and reporting the first enemy seen. Zombies of two kinds stand in for
 * enemies in general, and most expectations follow from the fixture's 10 health, 2 s death bonus
 * and attack range of 1. Hits and contacts are delivered by direct calls, while behaviour that
 * depends on time is stepped frame by frame.
 */
#include "EnemyFixture.h"
#include "enemies/CollisionAvoidance.h"
#include "enemies/VomitZombie.h"
#include "platform/physics/PhysicsWorld.h"

using gm::Enemy;
using gm::Vec3;
using gm::VomitZombie;

namespace
{
// The generic parameter lets one lambda serve every enemy type when the fixture's values are
// enough.
auto NoChange = [](auto&) {};
} // namespace

TEST_F(EnemyTest, NonLethalBulletFreezesOnlyForTheHitAndLethalKeepsTheDeathPose)
{
    auto& e = MakeEnemy<VomitZombie>(Vec3(8, 0, 0), true, NoChange);
    Steps(1);
    // No frame runs between here and the later comparison, so the run's clock stands still and the
    // difference is exactly the death bonus of 2.
    const float timeBefore = game->TimeLeft;
    Shoot(e, 4.0f);
    EXPECT_FLOAT_EQ(e.Health(), 6.0f);
    EXPECT_EQ(e.Rb()->Constraints(), gm::RigidbodyConstraints2D::FreezeRotation) << "restored after the hit";
    EXPECT_FLOAT_EQ(e.MovingObject()->Speed, 12.0f);

    Shoot(e, 6.0f); // exactly the health left: 0 counts as dead
    EXPECT_TRUE(e.IsDead());
    EXPECT_TRUE(e.IsSpent());
    EXPECT_EQ(e.Rb()->BodyType(), gm::RigidbodyType2D::Kinematic);
    EXPECT_EQ(e.Rb()->Constraints(), gm::RigidbodyConstraints2D::FreezeRotation);
    EXPECT_FLOAT_EQ(e.MovingObject()->Speed, e.StationarySpeed) << "lies still and scrolls away";
    EXPECT_TRUE(e.Collider()->IsTrigger());
    EXPECT_EQ(e.SkeletonAnimation->AnimationName(), "Death");
    EXPECT_FLOAT_EQ(game->TimeLeft, timeBefore + 2.0f);
    EXPECT_EQ(game->GreenZombiesKilled, 1);

    Shoot(e, 5.0f);
    EXPECT_EQ(game->GreenZombiesKilled, 1) << "a dead enemy takes no more damage";
}

TEST_F(EnemyTest, WithoutDeathAnimationTheEnemyIsGoneButItsKillCounts)
{
    // Built without a skeleton, so there is no death pose to keep and the object is switched off
    // at once.
    auto& e = MakeEnemy<VomitZombie>(Vec3(8, 0, 0), false, NoChange);
    Steps(1);
    Shoot(e, 100.0f);
    EXPECT_FALSE(e.GetGameObject().ActiveSelf());
    EXPECT_EQ(game->GreenZombiesKilled, 1);
}

// Enabling resets a whole life, and undoes the bullet pairs it ignored while dead: both are
// pooled, and that bullet copy would pass through this enemy copy in every later life.
TEST_F(EnemyTest, EnablingStartsAFreshLifeWithNoIgnoredBullets)
{
    auto& e = MakeEnemy<VomitZombie>(Vec3(8, 0, 0), true, NoChange);
    Steps(1);
    Shoot(e, 20.0f);
    Shoot(e, 1.0f); // on the dead enemy: this pair is ignored from now on
    gm::PhysicsWorld& world = gm::PhysicsWorld::Of(scene());
    // Proves that the pair really was ignored; otherwise the check after enabling would pass
    // without showing anything.
    ASSERT_TRUE(world.GetIgnoreCollision(*e.Collider(), *lastBullet));

    // No step separates the two calls or follows them, so the checks below see what enabling
    // itself restores.
    e.GetGameObject().SetActive(false);
    e.GetGameObject().SetActive(true);
    EXPECT_FALSE(world.GetIgnoreCollision(*e.Collider(), *lastBullet));
    EXPECT_FLOAT_EQ(e.Health(), 10.0f);
    EXPECT_FALSE(e.IsSpent());
    EXPECT_FALSE(e.Attacking);
    EXPECT_FALSE(e.Collider()->IsTrigger());
    EXPECT_EQ(e.Rb()->BodyType(), gm::RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(e.MovingObject()->Speed, 12.0f);
    EXPECT_FLOAT_EQ(e.AttackDistance(), 1.0f);
}

TEST_F(EnemyTest, AtGameOverHitsChangeNothingAndEnemiesGoHome)
{
    auto& e = MakeEnemy<VomitZombie>(Vec3(8, 0, 0), true, NoChange);
    Steps(1);
    game->Status = gm::GameManager::GameStatus::GameOver;
    // 50 is five times the enemy's health, so it would be lethal while the run is in progress.
    e.Hit(50.0f, gm::Vec2(8, 0), gm::Vec2(1, 0));
    EXPECT_FLOAT_EQ(e.Health(), 10.0f);
    Steps(1);
    EXPECT_FALSE(e.GetGameObject().ActiveSelf());
}

// The physics clock runs from the start of the app and the last attack time is reset to 0:
// a fresh enemy attacks at its first step in range, the next only after its interval.
TEST_F(EnemyTest, AttackTimerRunsOnThePhysicsClock)
{
    // Lets the clock pass the 2 s interval before the enemy exists. Measured from a last attack at
    // 0, more than 2 s have then gone by, and the first attack is due immediately.
    Seconds(4.0f);
    auto& e = MakeEnemy<gm::Zombie>(Vec3(0.5f, 0, 0), true,
                                    [](gm::Zombie& z) {
                                        // Equal ends leave the random interval no room, which
                                        // makes the number of attacks predictable.
                                        z.AttackInterval = {2.0f, 2.0f};
                                    });
    int attacks = 0;
    bool wasAttacking = false;
    for (int i = 0; i < 150; ++i) // 3 s
    {
        Steps(1);
        // Counts the change from idle to attacking, so an attack lasting many frames adds one. In
        // 150 steps of 0.02 s attacks fall at 0 s and 2 s; the next would come at 4 s.
        attacks += e.Attacking && !wasAttacking;
        wasAttacking = e.Attacking;
        if (i == 0)
        {
            EXPECT_TRUE(e.Attacking) << "the first step in range";
        }
    }
    EXPECT_EQ(attacks, 2) << "at 0 s and 2 s";
    EXPECT_FLOAT_EQ(HeroHealth(), hero->TotalHealth) << "the plain attack deals no damage";
}

TEST_F(EnemyTest, FirstEnemyIsReportedOnceAndOnlyByAttackers)
{
    MakeEnemy<gm::Zombie>(Vec3(30, 0, 0), false, [](gm::Zombie& z) { z.IsAttacker = false; });
    Steps(3);
    EXPECT_TRUE(analytics.firstEnemies.empty()) << "a non-attacker never tests the distance";
    auto& far = MakeEnemy<gm::Zombie>(Vec3(30, 0, 0), false, NoChange);
    // Named before its first step, so the report carries a name that tells this zombie from the
    // others, which are all called "Zombie".
    far.GetGameObject().SetName("Far Zombie");
    Steps(3);
    // Stands within the attack range of 1 and would add a second entry if reporting were repeated
    // or depended on distance.
    MakeEnemy<gm::Zombie>(Vec3(0.2f, 0, 0), false, NoChange);
    Steps(3);
    EXPECT_EQ(analytics.firstEnemies, std::vector<std::string>{"Far Zombie"}) << "whatever the distance";
}

TEST_F(EnemyTest, CollisionAvoidanceLetsTheFirstContactHappenThenIgnoresThePair)
{
    gm::GameObject& crate = scene().CreateObject("Crate");
    auto& own = crate.AddComponent<gm::BoxCollider2D>();
    crate.AddConfigured<gm::CollisionAvoidance>([](gm::CollisionAvoidance& c)
                                                { c.TagsToBeIgnored = {"Enemy"}; });
    auto& e = MakeEnemy<gm::Zombie>(Vec3(30, 0, 0), false, NoChange);
    gm::PhysicsWorld& world = gm::PhysicsWorld::Of(scene());
    // "Bullet" goes first because nothing in the loop undoes an ignored pair: after "Enemy" the
    // pair would be ignored whatever the tag.
    for (const char* tag : {"Bullet", "Enemy"})
    {
        e.GetGameObject().SetTag(tag);
        gm::Collision2D c;
        c.Collider = e.Collider();
        c.OtherCollider = &own;
        crate.GetComponent<gm::CollisionAvoidance>()->OnCollisionEnter2D(c);
        EXPECT_EQ(world.GetIgnoreCollision(own, *e.Collider()), std::string(tag) == "Enemy") << tag;
    }
}
