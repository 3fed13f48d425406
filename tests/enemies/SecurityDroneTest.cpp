/*
 * Checks when drones and rockets warn, fire, fly and explode, how much they hurt the hero, and
 * which deaths count as kills. DroneTest adds the effects manager to the shared enemy fixture, and
 * RocketTest builds on DroneTest to reuse it and the damage tally. Several tests change a field
 * and then switch the object off and on, so that the enemy appears anew with that value. Contacts
 * and beam hits are delivered by calling the handlers directly.
 */
#include "enemies/SecurityDrone.h"

#include "EnemyFixture.h"
#include "enemies/Rocket.h"
#include "platform/core/Template.h"
#include "presentation/VfxManager.h"
#include "run/DamageTaken.h"
#include "scenes/DroneTemplates.h"
#include "scenes/HazardEffects.h"

#include <cmath>

using gm::Rocket;
using gm::SecurityDrone;
using gm::Vec2;
using gm::Vec3;

namespace
{
// Counts the shots fired: every shot switches a copy of its bullet on.
struct ShotCounter : gm::Component
{
    // One count for all bullets and all tests, so a test sets it to 0 before it starts counting.
    static inline int fired = 0;
    // Counting enablings rather than creations means a bullet that is switched on again counts as
    // a new shot.
    void OnEnable() override { ++fired; }
};

const gm::Template& CountedBullet()
{
    // A static local, because the drone stores the template's address and it must stay valid after
    // this function returns.
    static const gm::Template t{"CountedBullet", [](gm::GameObject& root)
                                {
                                    gm::hazards::DroneBullet().build(root);
                                    root.AddComponent<ShotCounter>();
                                }};
    return t;
}
} // namespace

class DroneTest : public EnemyTest
{
protected:
    void SetUp() override
    {
        EnemyTest::SetUp();
        vfx = gm::VfxManager::Instance();
        gm::hazards::LetEnemyShotsThrough(scene());
    }

    // A drone of 4 attack distance and 40 blast damage that does not fire unless asked.
    SecurityDrone& Drone(const Vec3& at, bool kamikaze, bool skeleton = false)
    {
        return MakeEnemy<SecurityDrone>(at, skeleton,
                                        [&](SecurityDrone& d)
                                        {
                                            // These replace the fixture's defaults; TotalHealth 10
                                            // and DeathTimeBonus 2 stay as MakeEnemy set them.
                                            d.AttackRange = 4.0f;
                                            d.DamageByAttack = 40.0f;
                                            d.SelfDestruction = kamikaze;
                                            d.FireInterval = 1000.0f;
                                            d.BulletTemplate = &gm::hazards::DroneBullet();
                                        });
    }
    float Taken(gm::DamageSource::Type type) const
    {
        const gm::DamageTaken* t = gm::DamageTaken::Registered();
        // 0 also when no tally is registered, so a zero alone does not prove that one was kept.
        return t ? t->By(type) : 0.0f;
    }

    gm::VfxManager* vfx = nullptr;
};

// The blast grows with the distance up to AttackDamage at AttackDistance and is never more; an
// attack distance of 0 or less, which would divide by zero, deals AttackDamage.
TEST_F(DroneTest, SelfDestructionDamageRisesWithDistanceAndIsBounded)
{
    struct Case
    {
        float range, distance, expected;
    };
    // With a DamageByAttack of 40 the first row expects 1 × 40 ÷ 4 = 10. A distance of 4.4 would
    // give 44 and is held to 40, and the ranges 0 and -2 expect the full 40.
    const Case cases[] = {{4.0f, 1.0f, 10.0f}, {4.0f, 0.0f, 0.0f},  {4.0f, 4.0f, 40.0f},
                          {4.0f, 4.4f, 40.0f}, {0.0f, 1.0f, 40.0f}, {-2.0f, 0.5f, 40.0f}};
    for (const Case& c : cases)
    {
        SecurityDrone& d = Drone(Vec3(50, 0, 0), true);
        d.AttackRange = c.range;
        d.GetGameObject().SetActive(false);
        d.GetGameObject().SetActive(true);
        const float damage = d.SelfDestructionDamage(c.distance);
        EXPECT_TRUE(std::isfinite(damage));
        EXPECT_FLOAT_EQ(damage, c.expected) << "range " << c.range << ", distance " << c.distance;
    }
}

TEST_F(DroneTest, ABlownUpDroneHurtsTheHeroAndGivesItsBonusButIsNoKill)
{
    SecurityDrone& d = Drone(Vec3(1, 0.5f, 0), true);
    const float timeBefore = game->TimeLeft;
    Seconds(3.0f); // the first attack waits for its random pause
    EXPECT_TRUE(d.SelfDestructionDone());
    EXPECT_TRUE(d.IsDead());
    // √1.25 is about 1.118, well within the attack distance of 4, so the blast takes about 11.18
    // and leaves the hero about 88.82.
    const float d0 = std::sqrt(1.0f + 0.25f);
    EXPECT_NEAR(HeroHealth(), 100.0f - d0 * 40.0f / 4.0f, 1e-3f);
    EXPECT_NEAR(Taken(gm::DamageSource::Type::SecurityDrone), d0 * 10.0f, 1e-3f);
    EXPECT_EQ(game->SecurityDronesKilled, 0);
    // The 2 is the DeathTimeBonus from MakeEnemy and the 3 is the time stepped above, so a net
    // loss of 1 is expected; the tolerance is one and a half steps.
    EXPECT_NEAR(game->TimeLeft, timeBefore + 2.0f - 3.0f, 0.03f) << "the bonus, less the seconds waited";

    // Also a self-destroying drone, but 30 away and so out of reach: only the cause of death
    // differs from the first one.
    SecurityDrone& shot = Drone(Vec3(30, 0, 0), true);
    Shoot(shot, 100.0f);
    EXPECT_EQ(game->SecurityDronesKilled, 1) << "a drone the hero shoots down is a kill";
}

TEST_F(DroneTest, WarnsWithinTwiceItsDistanceUntilItHasPassedTheHero)
{
    SecurityDrone& d = Drone(Vec3(9, 0.5f, 0), true);
    d.AttackRange = 0.1f; // it never gets to blow up here
    d.GetGameObject().SetActive(false);
    d.GetGameObject().SetActive(true);
    gm::GameObject& warning = scene().CreateObject("Warning", &d.GetGameObject());
    d.DetonateVfx = warning;
    d.GetGameObject().SetActive(false);
    d.GetGameObject().SetActive(true);
    // No step has passed since the drone was switched on, so the enabling itself must have hidden
    // the warning.
    EXPECT_FALSE(warning.ActiveSelf());
    d.AttackRange = 4.0f;
    d.GetGameObject().SetActive(false);
    d.GetGameObject().SetActive(true);
    d.IsAttacker = false;
    Steps(1);
    EXPECT_FALSE(warning.ActiveSelf()) << "9 away is beyond twice 4";
    d.GetTransform().SetPosition(Vec3(7.5f, 0.5f, 0));
    Steps(1);
    EXPECT_TRUE(warning.ActiveSelf());
    // Only about 1.1 from the hero, far inside the warning distance of 8, so it is the side it is
    // on and not the distance that must end the warning.
    d.GetTransform().SetPosition(Vec3(-1, 0.5f, 0));
    Steps(1);
    EXPECT_FALSE(warning.ActiveSelf()) << "gone past the hero";
}

TEST_F(DroneTest, FiresAtTheHeroOnItsTimerAlsoWhileItFalls)
{
    // At 10 away the hero is beyond the attack distance of 4, so the shots do not depend on it.
    // The skeleton is needed for the death animation that keeps the object active later.
    SecurityDrone& d = Drone(Vec3(10, 0, 0), false, true);
    d.FireInterval = 0.5f;
    d.BulletTemplate = &CountedBullet();
    Steps(1);
    ShotCounter::fired = 0;
    const auto shots = [&] { return ShotCounter::fired; };
    Seconds(1.1f);
    // Shots are due about every 0.5 s, so two fit into 1.1 s; the further second below brings the
    // total to four.
    EXPECT_EQ(shots(), 2);
    gm::GameObject* bullet = vfx->DroneProjectiles().front().Get();
    ASSERT_NE(bullet, nullptr);
    EXPECT_LT(bullet->GetTransform().Position().x, 10.0f) << "the shot flies toward the hero";
    EXPECT_NEAR(bullet->GetTransform().Position().y, 0.0f, 0.01f);

    Shoot(d, 100.0f);
    ASSERT_TRUE(d.GetGameObject().ActiveSelf()) << "its death animation plays";
    Seconds(1.0f);
    EXPECT_EQ(shots(), 4) << "it goes on firing while it falls";
    EXPECT_EQ(game->SecurityDronesKilled, 1);
}

class RocketTest : public DroneTest
{
protected:
    Rocket& MakeRocket(const Vec3& at)
    {
        return MakeEnemy<Rocket>(at, false,
                                 [](Rocket& r)
                                 {
                                     r.TotalHealth = 2.0f;
                                     r.ExplodeDamage = 25.0f;
                                     r.WarningVfx = &gm::hazardfx::RocketWarning();
                                 });
    }
};

// The pool's own first switch-on hangs the rocket without a warning or a flight; every later
// one shows the warning and sends it in after FlyDelay.
TEST_F(RocketTest, OnlyLaterEnablingsWarnAndFly)
{
    Rocket& r = MakeRocket(Vec3(14, 0, 0));
    // Longer than the delay of about 5 s seen below, so a flight wrongly begun by the first
    // enabling would show here.
    Seconds(6.0f);
    EXPECT_TRUE(vfx->Warnings().empty());
    EXPECT_FLOAT_EQ(r.MovingObject()->Speed, 0.0f);

    r.GetGameObject().SetActive(false);
    r.GetGameObject().SetActive(true);
    ASSERT_EQ(vfx->Warnings().size(), 1u);
    EXPECT_NEAR(vfx->Warnings().front()->GetTransform().Position().y, 0.0f, 1e-4f)
        << "at the rocket's height";
    Seconds(4.9f);
    EXPECT_FLOAT_EQ(r.MovingObject()->Speed, 0.0f);
    Seconds(0.2f);
    // The 12 comes from MakeEnemy: the rocket has to remember its mover's speed while it hangs at
    // 0.
    EXPECT_FLOAT_EQ(r.MovingObject()->Speed, 12.0f);
}

// Its collider turns trigger at death, so the touch it died of begins again as the other kind:
// a dead rocket ignores every contact.
TEST_F(RocketTest, ExplodesOnceOnTheHeroAndItsWreckHarmsNobody)
{
    Rocket& r = MakeRocket(Vec3(0.5f, 0, 0));
    // The boxes overlap, but the fixture lets the enemy and player layers ignore each other, so
    // the explosion comes from the handler call below.
    Steps(1);
    gm::Collider2D& heroCollider = *hero->GetComponent<gm::Collider2D>();
    r.OnTriggerEnter2D(heroCollider);
    EXPECT_TRUE(r.IsDead());
    EXPECT_FLOAT_EQ(HeroHealth(), 75.0f);
    EXPECT_EQ(r.MovingObject()->Direction, Vec3(0.0f)) << "it stops";

    // Both kinds of contact are tried on the dead rocket; health still at 75 and a tally of 25
    // show that it exploded once.
    gm::Collision2D again;
    again.Collider = &heroCollider;
    again.OtherCollider = r.Collider();
    r.OnCollisionEnter2D(again);
    r.OnTriggerEnter2D(heroCollider);
    EXPECT_FLOAT_EQ(HeroHealth(), 75.0f);
    EXPECT_FLOAT_EQ(Taken(gm::DamageSource::Type::Rocket), 25.0f);

    Rocket& burnt = MakeRocket(Vec3(20, 0, 0));
    Steps(1);
    // 5 is more than the rocket's health of 2, so it dies without ever having touched the hero.
    burnt.LaserHit(5.0f, Vec2(20, 0), Vec2(0));
    ASSERT_TRUE(burnt.IsDead());
    burnt.OnTriggerEnter2D(heroCollider);
    EXPECT_FLOAT_EQ(HeroHealth(), 75.0f) << "a wreck the beam left does not explode";
}

TEST_F(RocketTest, BulletsBounceOffButTheBeamBurnsIt)
{
    Rocket& r = MakeRocket(Vec3(10, 0, 0));
    Steps(1);
    // 50 would kill a rocket of health 2 many times over, so unchanged health shows that bullets
    // do nothing to it.
    Shoot(r, 50.0f);
    EXPECT_FLOAT_EQ(r.Health(), 2.0f);
    r.LaserHit(0.5f, Vec2(10, 0), Vec2(0));
    EXPECT_FLOAT_EQ(r.Health(), 1.5f);
}
