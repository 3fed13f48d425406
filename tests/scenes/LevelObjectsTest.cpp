#include "enemies/BlueZombie.h"
#include "enemies/MiniBoss.h"
#include "enemies/Rocket.h"
#include "enemies/VomitZombie.h"
#include "enemies/Watershark.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Template.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderer.h"
#include "player/Player.h"
#include "run/DamageSource.h"
#include "run/GameManager.h"
#include "run/LevelManager.h"
#include "scenes/BarricadeTemplates.h"
#include "scenes/BossTemplates.h"
#include "scenes/DroneTemplates.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/GameScene.h"
#include "scenes/PickupTemplates.h"
#include "scenes/Tuning.h"
#include "scenes/ZombieTuning.h"
#include "support/EngineFixture.h"
#include "weapons/Bullet.h"
#include "world/MovingObject.h"
#include "world/Spawner.h"

using gm::GameObject;
using gm::Vec3;

namespace
{
// The game scene with its run going and the hero on the road, the level's spawners quiet: the
// enemies and pickables under test are the level's own templates, placed by hand against the
// real hero.
class LevelObjectsTest : public EngineTest
{
protected:
    void SetUp() override
    {
        gm::RegisterScenes(engine.Scenes());
        engine.Scenes().BuildNow(gm::kGameSceneName);
        for (gm::Component* c : engine.AllComponents())
            if (auto* s = dynamic_cast<gm::Spawner*>(c))
                s->Spawning = false;
        Frames(150);
        game = gm::GameManager::Registered();
        level = gm::LevelManager::Registered();
        ASSERT_EQ(game->Status, gm::GameManager::GameStatus::GameInProgress);
        hero = static_cast<gm::Player*>(level->CurrentPlayableCharacters[0].Get());
        ASSERT_NE(hero, nullptr);
        ASSERT_TRUE(hero->IsGrounded());
    }

    void KeepHeroAlive()
    {
        game->TimeLeft = game->TotalSeconds;
        hero->OnPickupHealth(hero->TotalHealth);
    }

    Vec3 HeroAt() const { return hero->GetTransform().Position(); }

    // A copy of `t` standing on the road `ahead` units in front of the hero.
    template <typename E> E& Place(const gm::Template& t, float ahead)
    {
        GameObject& o = scene().Instantiate(t);
        o.GetTransform().SetPosition(Vec3(HeroAt().x + ahead, gm::tuning::kGroundY, 0.0f));
        return *o.GetComponent<E>();
    }

    // `n` pellets of one shot, each carrying `damage`, strike `enemy` in the same step.
    void Pellets(gm::Enemy& enemy, int n, float damage)
    {
        for (int i = 0; i < n; ++i)
        {
            GameObject& b = scene().CreateObject("Pellet");
            b.SetTag("Bullet");
            b.SetLayer(gm::Layers::kBullets);
            b.GetTransform().SetPosition(enemy.GetTransform().Position());
            auto& rb = b.AddComponent<gm::Rigidbody2D>();
            auto& c =
                b.AddConfigured<gm::CircleCollider2D>([](gm::CircleCollider2D& cc) { cc.SetRadius(0.1f); });
            b.AddConfigured<gm::Bullet>([&](gm::Bullet& bullet) { bullet.Damage = damage; });
            const gm::ContactPoint2D contact{gm::Vec2(enemy.GetTransform().Position()) +
                                                 gm::Vec2(-0.4f, 1.0f),
                                             gm::Vec2(-1.0f, 0.0f), 0.0f};
            gm::Collision2D collision;
            collision.Collider = &c;
            collision.OtherCollider = enemy.Collider();
            collision.Rigidbody = &rb;
            collision.Contacts = std::span<const gm::ContactPoint2D>(&contact, 1);
            enemy.OnCollisionEnter2D(collision);
        }
    }

    // A blue zombie that grabs (its draw at enabling decides), just ahead of the hero's grab point.
    gm::BlueZombie& Grabber()
    {
        auto& z =
            Place<gm::BlueZombie>(gm::BlueZombieTemplate(), -gm::tuning::blueZombie::kGrabAnchor.x + 0.3f);
        const Vec3 at = z.GetTransform().Position();
        while (z.DoSpecialAttack())
        {
            z.GetGameObject().SetActive(false);
            z.GetGameObject().SetActive(true);
        }
        z.GetTransform().SetPosition(at);
        return z;
    }

    gm::GameManager* game = nullptr;
    gm::LevelManager* level = nullptr;
    gm::Player* hero = nullptr;
};
} // namespace

// A shotgun's pellets land together: the first kills, the rest strike the corpse in the same
// step. The corpse still leaves with the world and its copy comes free; the mini boss's corpse
// lets the world go on at the end of its death and leaves too.
TEST_F(LevelObjectsTest, ACorpseStruckBySeveralPelletsScrollsAwayAndIsRecycled)
{
    struct Case
    {
        const gm::Template* t;
        float ahead;
    };
    for (const Case& c : {Case{&gm::GreenZombieTemplate(), 8.0f}, Case{&gm::BlueZombieTemplate(), 8.0f},
                          Case{&gm::hazards::MiniBoss(), 14.0f}})
    {
        SCOPED_TRACE(c.t->name);
        auto& e = Place<gm::Enemy>(*c.t, c.ahead);
        Frames(2);
        Pellets(e, 3, e.TotalHealth);
        ASSERT_TRUE(e.IsSpent());
        EXPECT_FLOAT_EQ(e.MovingObject()->Speed, e.StationarySpeed);
        const float diedAt = e.GetTransform().Position().x;
        for (int i = 0; i < 900 && e.GetGameObject().ActiveSelf(); ++i)
        {
            KeepHeroAlive();
            Frames(1);
        }
        EXPECT_FALSE(e.GetGameObject().ActiveSelf()) << "recycled behind the hero";
        EXPECT_LT(e.GetTransform().Position().x, diedAt - 20.0f);
        EXPECT_FALSE(game->MovingPanelPaused);
        scene().Destroy(e.GetGameObject());
        Frames(1);
    }
}

// The explosion zeroes the rocket's direction, and the level's timed spawner sets none: each
// life of one copy must fly in again after its warning.
TEST_F(LevelObjectsTest, ARocketReusedAfterItsExplosionFliesAgain)
{
    GameObject& o = scene().Instantiate(gm::hazards::Rocket()); // the pool's own first switch-on
    auto& r = *o.GetComponent<gm::Rocket>();
    gm::Collider2D& heroCollider = *hero->GetComponent<gm::Collider2D>();
    for (int life = 0; life < 3; ++life)
    {
        SCOPED_TRACE(life);
        o.SetActive(false);
        const Vec3 start(HeroAt().x + 36.0f, HeroAt().y, 0.0f);
        o.GetTransform().SetPosition(start);
        o.SetActive(true);
        for (int i = 0; i < static_cast<int>((r.FlyDelay - 0.2f) * 30.0f); ++i)
        {
            KeepHeroAlive();
            Frames(1);
        }
        EXPECT_NEAR(o.GetTransform().Position().x, start.x, 1e-3f) << "it hangs behind its warning";
        Frames(12);
        EXPECT_LT(o.GetTransform().Position().x, start.x - 3.0f) << "and then flies in";
        if (!r.IsSpent())
            r.OnTriggerEnter2D(heroCollider);
        ASSERT_TRUE(r.IsSpent());
        KeepHeroAlive();
    }
}

// The zombie's origin is at its feet on the road, the grounded hero's at the middle of its
// body: the lunge must reach the hero all the same, once.
TEST_F(LevelObjectsTest, AGreenLungeStrikesTheHeroOnTheRoadOnce)
{
    auto& z = Place<gm::VomitZombie>(gm::GreenZombieTemplate(), 2.5f);
    const Vec3 at = z.GetTransform().Position();
    for (int i = 0; i < 40 && !z.IsLunging(); ++i)
    {
        z.GetGameObject().SetActive(false);
        z.GetGameObject().SetActive(true);
        z.GetTransform().SetPosition(at);
        z.DoAttackAction();
    }
    ASSERT_TRUE(z.IsLunging());
    KeepHeroAlive();
    const float full = hero->Health();
    while (z.GetTransform().Position().x > HeroAt().x - 1.5f && engine.GetTime().FrameCount() < 100000)
        Frames(1);
    EXPECT_FLOAT_EQ(full - hero->Health(), gm::tuning::greenZombie::kLungeDamage);
}

// The hero it clung to died: the zombie lets go and walks on with the world, its clinging pose
// unfrozen and its attack over.
TEST_F(LevelObjectsTest, ABlueZombieWhoseHeldHeroDiedWalksOnWithTheWorld)
{
    gm::BlueZombie& z = Grabber();
    z.DoAttackAction();
    ASSERT_TRUE(z.IsGrabbing());
    for (int i = 0; i < 45; ++i)
    {
        KeepHeroAlive();
        Frames(1);
    }
    ASSERT_TRUE(z.IsHolding());
    ASSERT_FLOAT_EQ(z.MovingObject()->Speed, 0.0f) << "clinging, frozen";

    level->KillCharacter(*hero, &gm::DamageSource::BlueZombie());
    hero = nullptr;
    Frames(3);
    EXPECT_FALSE(z.IsGrabbing());
    EXPECT_FALSE(z.IsHolding());
    EXPECT_FALSE(z.Attacking);
    EXPECT_FLOAT_EQ(z.MovingObject()->Speed, z.StationarySpeed);
    EXPECT_EQ(z.Rb()->BodyType(), gm::RigidbodyType2D::Kinematic);
    const gm::TrackEntry* track = z.SkeletonAnimation->State().GetCurrent(0);
    ASSERT_NE(track, nullptr);
    EXPECT_GT(track->TimeScale, 0.0f);
    EXPECT_EQ(z.SkeletonAnimation->AnimationName(), "Walk");
    const float x = z.GetTransform().Position().x;
    Frames(3);
    EXPECT_LT(z.GetTransform().Position().x, x) << "the world carries it off";
}

// A grab draws the zombie behind the hero and its death at order 0; the next life of that
// copy is drawn where its template put it, in front of splats, barricades and beams.
TEST_F(LevelObjectsTest, AReusedBlueZombieIsDrawnAtItsOwnOrderAgain)
{
    for (const bool killed : {false, true})
    {
        SCOPED_TRACE(killed);
        gm::BlueZombie& z = Grabber();
        const int own = z.Mesh->SortingOrder;
        z.DoAttackAction();
        ASSERT_TRUE(z.IsGrabbing());
        EXPECT_NE(z.Mesh->SortingOrder, own);
        if (killed)
        {
            z.Hit(z.TotalHealth, gm::Vec2(z.GetTransform().Position()), gm::Vec2(0.0f));
            ASSERT_TRUE(z.IsSpent());
        }
        z.GetGameObject().SetActive(false);
        z.GetGameObject().SetActive(true);
        EXPECT_EQ(z.Mesh->SortingOrder, own);
        scene().Destroy(z.GetGameObject());
        Frames(1);
    }
}

// The watershark swims in on the road; the hero running into it sets it off at its leading
// edge, unhurt, and the copy is gone until its pool hands it out again. A zombie sets off
// nothing.
TEST_F(LevelObjectsTest, AWatersharkTheHeroRunsIntoExplodesAtItsLeadingEdgeHarmlessly)
{
    auto& shark = Place<gm::Watershark>(gm::hazards::Watershark(), 8.0f);
    GameObject* explosion = shark.ExplosionObject();
    ASSERT_NE(explosion, nullptr);
    EXPECT_FALSE(explosion->ActiveSelf());

    auto& zombie = Place<gm::Zombie>(gm::GreenZombieTemplate(), 8.0f);
    shark.OnTriggerEnter2D(*zombie.Collider());
    EXPECT_TRUE(shark.GetGameObject().ActiveSelf());
    scene().Destroy(zombie.GetGameObject());

    KeepHeroAlive();
    const float health = hero->Health();
    Vec3 lastAt = shark.GetTransform().Position();
    for (int i = 0; i < 60 && shark.GetGameObject().ActiveSelf(); ++i)
    {
        lastAt = shark.GetTransform().Position();
        Frames(1);
    }
    ASSERT_FALSE(shark.GetGameObject().ActiveSelf()) << "the touch set it off";
    EXPECT_TRUE(explosion->ActiveSelf());
    const Vec3 blast = explosion->GetTransform().Position();
    EXPECT_LT(blast.x, lastAt.x - 0.5f) << "at its leading edge";
    EXPECT_GT(blast.y, gm::tuning::kGroundY) << "half way up its picture";
    EXPECT_NEAR(blast.x, HeroAt().x, 2.0f) << "where the hero met it";
    EXPECT_FLOAT_EQ(hero->Health(), health) << "it hurts nobody";
}

// The points chip lies on the pavement among the props: a hero running on the road takes it.
TEST_F(LevelObjectsTest, APointsChipOnThePavementIsTakenByTheHeroRunningPast)
{
    GameObject& chip = scene().Instantiate(gm::PointsChipTemplate());
    chip.GetTransform().SetPosition(Vec3(HeroAt().x + 6.0f, gm::tuning::kGroundY, 0.0f));
    const float points = game->Points;
    for (int i = 0; i < 60 && chip.ActiveSelf(); ++i)
    {
        KeepHeroAlive();
        Frames(1);
    }
    EXPECT_FALSE(chip.ActiveSelf());
    EXPECT_GE(game->Points - points, 10.0f);
}

// The world goes on for a second after the hero dies. A boss walking in holds its ground
// meanwhile: it went past the place where the next hero appears and was never fought.
TEST_F(LevelObjectsTest, AMiniBossWalkingInWaitsForTheNextHero)
{
    auto& boss = Place<gm::MiniBoss>(gm::hazards::MiniBoss(), 24.0f);
    Frames(2);
    ASSERT_FALSE(game->MovingPanelPaused);
    const float heroX = HeroAt().x;
    const float x = boss.GetTransform().Position().x;
    level->KillCharacter(*hero, &gm::DamageSource::MiniBoss());
    hero = nullptr;
    Frames(25);
    ASSERT_EQ(game->SingletonPlayer.Get(), nullptr) << "still the second after the death";
    EXPECT_NEAR(boss.GetTransform().Position().x, x, 1.0f) << "a frame's walk before it sees the hero gone";
    EXPECT_GT(boss.GetTransform().Position().x, heroX + 13.0f) << "ahead of where the next hero comes";
}
