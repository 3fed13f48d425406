/*
 * Fires bullets through the effects manager and checks what stops them, what they pass, which way
 * they fly and how long they live. The bullet tests build a template, fire it and step the engine
 * before reading the bullet and the manager's lists of projectiles and hits. A bullet that has hit
 * is switched off rather than destroyed and can be handed out again, so state left by one shot can
 * affect the next. The last test checks the damage source on its own, without the fixture.
 */
#include "weapons/Bullet.h"

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "presentation/VfxManager.h"
#include "run/DamageSource.h"
#include "run/GameManager.h"
#include "support/EngineFixture.h"
#include "weapons/BulletDamageSource.h"

#include <cmath>

using gm::GameObject;
using gm::Quat;
using gm::Vec2;
using gm::Vec3;

// A gun at the origin firing along +x through the effects manager, one physics step a frame.
class BulletTest : public EngineTest
{
protected:
    void SetUp() override
    {
        gm::GameManager::Instance();
        vfx = gm::VfxManager::Instance();
        gun = &scene().CreateObject("Gun");
        Steps(1);
    }

    // Without gravity or rotation the flight stays straight at 10 units a second, 0.2 a step of
    // 0.02 s. The template keeps the hit pointer, so the effect it names has to outlive it.
    static gm::Template BulletTemplate(std::string name, bool enemy, const gm::Template* hit)
    {
        return gm::Template{std::move(name), [enemy, hit](GameObject& root)
                            {
                                root.SetTag(enemy ? "EnemyBullet" : "Bullet");
                                root.SetLayer(gm::Layers::kBullets);
                                root.AddConfigured<gm::Rigidbody2D>(
                                    [](gm::Rigidbody2D& rb)
                                    {
                                        rb.SetGravityScale(0);
                                        rb.SetConstraints(gm::RigidbodyConstraints2D::FreezeRotation);
                                    });
                                root.AddConfigured<gm::CircleCollider2D>([](gm::CircleCollider2D& c)
                                                                         { c.SetRadius(0.1f); });
                                root.AddConfigured<gm::Bullet>(
                                    [&](gm::Bullet& b)
                                    {
                                        b.Speed = 10.0f;
                                        b.DestroyTime = 2.0f;
                                        b.IsEnemyBullet = enemy;
                                        b.HitVfx = hit;
                                    });
                            }};
    }

    // The box keeps its default size of one unit, so an obstacle at x = 2 has its near face at
    // 1.5.
    GameObject& Obstacle(const char* name, float x, const char* tag, int layer = gm::Layers::kDefault)
    {
        GameObject& o = scene().CreateObject(name);
        o.SetTag(tag);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(Vec3(x, 0, 0));
        o.AddComponent<gm::BoxCollider2D>();
        return o;
    }

    // Returns the last projectile in the manager's list, so the shot must either add a bullet or
    // reuse the last one listed.
    GameObject& Fire(const gm::Template& tmpl, float rotation = 0.0f, gm::Transform* gunPoint = nullptr)
    {
        vfx->SpawnBullet(&tmpl, &gun->GetTransform(), Vec3(0), 3.0f, rotation, gunPoint);
        return *vfx->Projectiles().back();
    }

    void Steps(int n) { Frames(n, gm::Time::kFixedDeltaTime); }
    gm::Rigidbody2D& Body(GameObject& bullet) { return *bullet.GetComponent<gm::Rigidbody2D>(); }

    gm::VfxManager* vfx = nullptr;
    GameObject* gun = nullptr;
    const gm::Template hitEffect{"Spark", [](GameObject&) {}};
};

TEST_F(BulletTest, HeroBulletAgainstTargetsAndOthers)
{
    struct Case
    {
        const char* name;
        const char* tag;
        int layer;
        bool stops;
        bool hitEffect;
    };
    // Stopping and showing an effect are separate outcomes: the NoCollisions object ends the
    // flight without a spark, and untagged scenery does neither.
    const Case cases[] = {
        {"enemy", "Enemy", gm::Layers::kEnemies, true, true},
        {"scenery", "Untagged", gm::Layers::kDefault, false, false},
        {"NoCollisions object", "Untagged", gm::Layers::kNoCollisions, true, false},
    };
    float y = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets its own lane ten units up, so a bullet still flying from an earlier case
        // meets nothing new.
        y += 10.0f;
        gun->GetTransform().SetPosition(Vec3(0, y, 0));
        const gm::Template tmpl = BulletTemplate(std::string("Shot") + c.name, false, &hitEffect);
        GameObject& target = Obstacle(c.name, 2.0f, c.tag, c.layer);
        target.GetTransform().SetPosition(Vec3(2, y, 0));
        GameObject& bullet = Fire(tmpl);
        const std::size_t hitsBefore = vfx->Hits().size();
        // Step until the bullet reaches the obstacle's face.
        for (int i = 0; i < 20 && bullet.GetTransform().Position().x < 1.2f; ++i)
            Steps(1);
        // The loop leaves the bullet near x = 1.2. One more step of 0.2 brings its centre to 1.4,
        // where its radius of 0.1 touches the face at 1.5.
        Steps(1);
        if (c.stops)
            EXPECT_FALSE(bullet.ActiveSelf()) << "switched off in the step of the hit";
        else
        {
            EXPECT_TRUE(bullet.ActiveSelf());
            // Ten more steps are 2 units, from about 1.4 to 3.4, beyond the far face at 2.5 plus
            // the radius.
            Steps(10);
            EXPECT_GT(bullet.GetTransform().Position().x, 2.6f) << "flew on through";
            // Passing through must not cost speed or deflect the bullet, which an ordinary contact
            // response would do.
            EXPECT_NEAR(Body(bullet).Velocity().x, 10.0f, 1e-4f);
            EXPECT_NEAR(Body(bullet).Velocity().y, 0.0f, 1e-4f);
            EXPECT_TRUE(gm::PhysicsWorld::Of(scene()).GetIgnoreCollision(
                *bullet.GetComponent<gm::Collider2D>(), *target.GetComponent<gm::Collider2D>()));
        }
        EXPECT_EQ(vfx->Hits().size() - hitsBefore, c.hitEffect ? 1u : 0u);
        if (c.hitEffect)
        {
            // 20 % of the way from (contact + normal) = (0.5, y) to the target at (2, y), up along the
            // normal.
            const gm::Transform& spark = vfx->Hits().back()->GetTransform();
            EXPECT_NEAR(spark.Position().x, 0.8f, 0.02f);
            EXPECT_NEAR(spark.Position().y, y, 1e-3f);
            EXPECT_NEAR(spark.Up().x, -1.0f, 1e-3f);
        }
        scene().Destroy(target);
    }
}

TEST_F(BulletTest, EnemyBulletPassesHeroBulletsAndStopsOnAnythingElse)
{
    const gm::Template enemyShot = BulletTemplate("DroneShot", true, &hitEffect);
    struct Case
    {
        const char* name;
        const char* tag;
        int layer;
        bool flies;
        bool hitEffect;
    };
    // The hero bullet is put on the default layer because the bullets layer ignores itself, so
    // here it is the tag that has to let the shot pass. A barricade stops the shot without an
    // effect.
    const Case cases[] = {
        {"hero bullet", "Bullet", gm::Layers::kDefault, true, false},
        {"barricade", "Barricade", gm::Layers::kBarricades, false, false},
        {"hero", "Player", gm::Layers::kPlayer, false, true},
    };
    float y = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        y += 10.0f;
        GameObject& other = Obstacle(c.name, 2.0f, c.tag, c.layer);
        other.GetTransform().SetPosition(Vec3(2, y, 0));
        const std::size_t hitsBefore = vfx->Hits().size();
        // A forward of +x, turned a quarter about y, puts the bullet's right axis along -x:
        // fire from the right.
        vfx->SpawnDroneBullet(&enemyShot, Vec3(4, y, 0), Vec3(1, 0, 0), 2.0f, 0.0f);
        GameObject& bullet = *vfx->DroneProjectiles().back();
        const Vec3 right = bullet.GetTransform().Right();
        ASSERT_LT(right.x, -0.99f);
        // 20 steps of 0.2 take a free bullet from x = 4 to about 0, well past the obstacle between
        // 1.5 and 2.5.
        Steps(20);
        EXPECT_EQ(bullet.ActiveSelf(), c.flies);
        if (c.flies)
        {
            EXPECT_LT(bullet.GetTransform().Position().x, 1.0f);
        }
        EXPECT_EQ(vfx->Hits().size() - hitsBefore, c.hitEffect ? 1u : 0u);
        EXPECT_EQ(bullet.GetComponent<gm::Bullet>()->Damage, 2.0f);
        scene().Destroy(other);
        Steps(1);
    }
}

TEST_F(BulletTest, FlightFollowsTheFiringRotation)
{
    const gm::Template tmpl = BulletTemplate("Shot", false, nullptr);
    // As a child of the gun the point turns with it, so at 30 degrees it faces 30 degrees as well.
    GameObject& gunPoint = scene().CreateObject("GunPoint", gun);
    gunPoint.GetTransform().SetLocalPosition(Vec3(1, 0, 0));
    struct Case
    {
        const char* name;
        float gunAngle;
        gm::Transform* gunPoint;
    };
    const Case cases[] = {
        {"level gun, no gun point", 0.0f, nullptr},
        {"gun at 30, no gun point", 30.0f, nullptr},
        {"gun at 30, from the gun point", 30.0f, &gunPoint.GetTransform()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        vfx->StopLasers();
        for (const auto& p : vfx->Projectiles())
            p->SetActive(false);
        gun->GetTransform().SetEulerAngles(Vec3(0, 0, c.gunAngle));
        GameObject& bullet = Fire(tmpl, 10.0f, c.gunPoint);
        Steps(3);
        const Vec2 v = Body(bullet).Velocity();
        EXPECT_NEAR(glm::length(v), 10.0f, 1e-3f);
        // The spread adds to the gun's angle: a gun at 30 with 10 gives 40, whether or not a gun
        // point is passed.
        EXPECT_NEAR(glm::degrees(std::atan2(v.y, v.x)), c.gunAngle + 10.0f, 1e-2f);
    }
}

// A bullet hits at 0.2 s of its 2 s life and is fired again at 0.5 s: the first shot's
// timer must not switch the second one off at 2 s. Enemy bullets are pooled the same way.
TEST_F(BulletTest, AReusedBulletOutlivesItsEarlierTimer)
{
    for (const bool enemy : {false, true})
    {
        SCOPED_TRACE(enemy ? "enemy bullet" : "hero bullet");
        const gm::Template tmpl = BulletTemplate(enemy ? "DroneShot" : "Shot", enemy, nullptr);
        // The hero's bullets fly along +x from the gun, the drone's along -x from x = 5.
        GameObject& target = Obstacle("Target", 2.5f, enemy ? "Player" : "Enemy");
        // Both directions cover the same distance: from 0 to the face at 2.0, or from 5 to the
        // face at 3.0. Less the radius that is 1.9 units, hence the hit after about 0.2 s.
        auto fire = [&]() -> GameObject&
        {
            if (!enemy)
                return Fire(tmpl);
            vfx->SpawnDroneBullet(&tmpl, Vec3(5, 0, 0), Vec3(1, 0, 0), 1.0f, 0.0f);
            return *vfx->DroneProjectiles().back();
        };
        const float start = engine.GetTime().Now();
        GameObject& bullet = fire();
        Steps(15);
        ASSERT_FALSE(bullet.ActiveSelf()) << "hit by about 0.2 s";
        // The hit zeroes the speed, so a reused copy would stand still unless the template's value
        // is put back.
        EXPECT_EQ(bullet.GetComponent<gm::Bullet>()->Speed, 0.0f);
        scene().Destroy(target);
        Steps(10);

        GameObject& again = fire();
        ASSERT_EQ(&again, &bullet) << "the pooled copy is reused";
        EXPECT_EQ(again.GetComponent<gm::Bullet>()->Speed, 10.0f) << "template speed again";
        EXPECT_EQ(Body(again).Constraints(), gm::RigidbodyConstraints2D::FreezeRotation);
        Steps(1);
        EXPECT_NEAR(std::abs(Body(again).Velocity().x), 10.0f, 1e-4f);
        // 2.2 s lies between the first shot's end at 2.0 and the second's at 2.5, so a leftover
        // timer would show here; 2.6 lies just past the second.
        while (engine.GetTime().Now() - start < 2.2f)
            Steps(1);
        EXPECT_TRUE(again.ActiveSelf()) << "the first shot's timer was cancelled";
        while (engine.GetTime().Now() - start < 2.6f)
            Steps(1);
        EXPECT_FALSE(again.ActiveSelf()) << "its own timer ends it at 2.5 s";
    }
    EXPECT_EQ(vfx->Projectiles().size(), 1u);
    EXPECT_EQ(vfx->DroneProjectiles().size(), 1u);
}

TEST_F(BulletTest, BulletsNeverCollideWithEachOther)
{
    const gm::Template tmpl = BulletTemplate("Shot", false, nullptr);
    // Both start at the same point and overlap from the first step, so a contact would switch them
    // off or push them apart. The first is still active, so the second needs a copy of its own.
    GameObject& a = Fire(tmpl);
    GameObject& b = Fire(tmpl);
    ASSERT_NE(&a, &b);
    Steps(10);
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_TRUE(b.ActiveSelf());
    EXPECT_NEAR(a.GetTransform().Position().x, b.GetTransform().Position().x, 1e-5f)
        << "overlapping, untouched";
    EXPECT_TRUE(
        gm::PhysicsWorld::Of(scene()).GetIgnoreLayerCollision(gm::Layers::kBullets, gm::Layers::kBullets));
}

TEST(BulletDamageSourceTest, NamesTheFiringEnemy)
{
    // The default is the mini boss. Addresses are compared because each source is one shared
    // object returned by reference.
    gm::Engine engine;
    GameObject& o = engine.ActiveScene().CreateObject("Shot");
    auto& source = o.AddComponent<gm::BulletDamageSource>();
    EXPECT_EQ(&source.GetSource(), &gm::DamageSource::MiniBoss());
    source.Source = gm::BulletDamageSource::BulletSource::SecurityDrone;
    EXPECT_EQ(&source.GetSource(), &gm::DamageSource::SecurityDrone());
}
