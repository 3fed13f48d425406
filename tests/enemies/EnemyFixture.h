/*
 * Builds the small world that the enemy tests share and steps it frame by frame. SetUp readies the
 * managers, registers the analytics recorder, starts the run and only then makes the hero. A test
 * adds enemies with MakeEnemy, moves time on with Steps or Seconds, and hits an enemy with Shoot,
 * which calls the enemy's collision handler directly. Results are read from the hero, the managers
 * and the recorder.
 */
#pragma once

#include "enemies/Enemy.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/Player.h"
#include "run/GameManager.h"
#include "run/IRunHud.h"
#include "run/LevelManager.h"
#include "scenes/art/ZombieArt.h"
#include "support/EngineFixture.h"
#include "weapons/Bullet.h"
#include "world/MovingObject.h"

#include <string>
#include <vector>

// Records what analytics is told.
class FakeAnalytics : public gm::IRunAnalytics
{
public:
    std::vector<std::string> firstEnemies;
    // The mini boss's events in order; a defeat notes the bosses tallied when it was sent.
    std::vector<std::string> bossEvents;
    void OnOpeningPanelsLoaded() override {}
    // The name arrives as a view and is stored as a string, so the record outlives the caller's
    // text.
    void OnFirstEnemyEncountered(std::string_view name) override { firstEnemies.emplace_back(name); }
    void OnMiniBossEncountered() override { bossEvents.emplace_back("encountered"); }
    void OnMiniBossDefeated() override
    {
        const gm::GameManager* game = gm::GameManager::Registered();
        // The tally is read during the call, so "defeated after 0" means the event went out before
        // this kill was counted; -1 means no game manager was registered.
        bossEvents.push_back("defeated after " + std::to_string(game ? game->MiniBossesKilled : -1));
    }
};

// A run in progress with the robot standing at the origin (no appearance effect, so it can
// be hurt from the first frame), stepped one physics step per frame.
class EnemyTest : public EngineTest
{
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override
    {
        game = gm::GameManager::Instance();
        level = gm::LevelManager::Instance();
        level->InitialSpeed = level->MaximumSpeed = 0.0f;
        level->DeathBounds = gm::Bounds{gm::Vec3(0.0f), gm::Vec3(100.0f)};
        engine.PersistentScene().RegisterInterface<gm::IRunAnalytics>(&analytics);
        // This state belongs to the class and not to a scene, so without the reset an enemy seen
        // in one test would affect the next.
        gm::Enemy::ForgetFirstEnemySeenForTests();
        // As in the game scene: enemies pass through the hero and each other.
        gm::PhysicsWorld::Of(scene()).IgnoreLayerCollision(gm::Layers::kEnemies, gm::Layers::kPlayer);
        gm::PhysicsWorld::Of(scene()).IgnoreLayerCollision(gm::Layers::kEnemies, gm::Layers::kEnemies);
        Steps(1);
        game->Status = gm::GameManager::GameStatus::GameInProgress;
        hero = &MakeHero(gm::Vec3(0.0f));
        Steps(1);
    }
    void TearDown() override
    {
        // The persistent scene holds the address of a member of this fixture, so it is withdrawn
        // before the engine is torn down and the member destroyed.
        engine.PersistentScene().UnregisterInterface<gm::IRunAnalytics>(&analytics);
        EngineTest::TearDown();
    }

    void Steps(int n) { Frames(n, kStep); }
    // Adding a half rounds to the nearest step: 1.1 s ÷ 0.02 gives 55 steps, even if the float
    // quotient falls just short of 55.
    void Seconds(float s) { Steps(static_cast<int>(s / kStep + 0.5f)); }

    gm::Player& MakeHero(const gm::Vec3& at)
    {
        gm::GameObject& root = scene().CreateObject("Hero");
        root.SetTag("Player");
        root.SetLayer(gm::Layers::kPlayer);
        root.GetTransform().SetPosition(at);
        root.AddConfigured<gm::Rigidbody2D>(
            [](gm::Rigidbody2D& rb)
            {
                rb.SetGravityScale(0.0f);
                rb.SetBodyType(gm::RigidbodyType2D::Kinematic);
            });
        // The feet are half of 1.6, so 0.8, below the hero's position; a test that lays ground has
        // to put its top just under that.
        root.AddConfigured<gm::BoxCollider2D>([](gm::BoxCollider2D& c) { c.SetSize(gm::Vec2(1.0f, 1.6f)); });
        gm::GameObject& grab = scene().CreateObject("GrabPoint", &root);
        grab.GetTransform().SetLocalPosition(gm::Vec3(0.0f, 0.3f, 0.0f));
        return root.AddConfigured<gm::Player>([&](gm::Player& p) { p.GrabPoint = grab; });
    }

    float HeroHealth() const { return hero->Health(); }

    // Gives the enemy's object a kinematic body, a box, a mover and, with `skeleton`, the
    // zombie skeleton on a child (animations "Walk", "Attack", "SpecialAttack", "GrabMissed",
    // "Death").
    template <typename E, typename Configure>
    E& MakeEnemy(const gm::Vec3& at, bool skeleton, Configure configure)
    {
        gm::GameObject& root = scene().CreateObject("Zombie");
        root.SetTag("Enemy");
        root.SetLayer(gm::Layers::kEnemies);
        root.GetTransform().SetPosition(at);
        root.AddConfigured<gm::Rigidbody2D>(
            [](gm::Rigidbody2D& rb)
            {
                rb.SetBodyType(gm::RigidbodyType2D::Kinematic);
                rb.SetConstraints(gm::RigidbodyConstraints2D::FreezeRotation);
            });
        root.AddConfigured<gm::BoxCollider2D>([](gm::BoxCollider2D& c) { c.SetSize(gm::Vec2(0.8f, 1.8f)); });
        // RocketTest expects this 12 back as the flying speed of a rocket that has hung still.
        root.AddConfigured<gm::MovingObject>([](gm::MovingObject& m) { m.Speed = 12.0f; });
        gm::SkeletonAnimation* anim = nullptr;
        if (skeleton)
        {
            gm::GameObject& child = scene().CreateObject("Skeleton", &root);
            anim = &child.AddConfigured<gm::SkeletonAnimation>(
                [](gm::SkeletonAnimation& s)
                {
                    s.SetSkeletonData(gm::art::ZombieSkeleton(), "Green");
                    s.SetAnimationName("Walk");
                });
        }
        return root.AddConfigured<E>(
            [&](E& e)
            {
                e.TotalHealth = 10.0f;
                e.DeathTimeBonus = 2.0f;
                e.AttackRange = 1.0f;
                e.StationarySpeed = 10.0f;
                // Without a skeleton the animation names keep the enemy's own defaults.
                // "SpecialAttack" and "GrabMissed" are not assigned here; a test that needs them
                // does so in `configure`.
                if (anim)
                {
                    e.SkeletonAnimation = *anim;
                    e.DefaultAnimation = "Walk";
                    e.AttackAnimation = "Attack";
                    e.DeathAnimation = "Death";
                }
                // Runs after the defaults above, so the caller's values win: a rocket's
                // TotalHealth of 2 replaces the 10.
                configure(e);
            });
    }

    // A bullet of the hero carrying `damage`, touching the enemy now.
    void Shoot(gm::Enemy& enemy, float damage)
    {
        gm::GameObject& b = scene().CreateObject("Bullet");
        b.SetTag("Bullet");
        b.SetLayer(gm::Layers::kBullets);
        b.GetTransform().SetPosition(enemy.GetTransform().Position() + gm::Vec3(-0.5f, 0.5f, 0.0f));
        auto& rb = b.AddComponent<gm::Rigidbody2D>();
        auto& c = b.AddConfigured<gm::CircleCollider2D>([](gm::CircleCollider2D& cc) { cc.SetRadius(0.1f); });
        b.AddConfigured<gm::Bullet>([&](gm::Bullet& bullet) { bullet.Damage = damage; });
        lastBullet = &c;
        // The collision only views this local contact, so it is valid just for the call below; a
        // handler must not keep the span.
        const gm::ContactPoint2D contact{gm::Vec2(-0.4f, 0.5f), gm::Vec2(-1.0f, 0.0f), 0.0f};
        gm::Collision2D collision;
        // Seen from the enemy: Collider is what touched it, OtherCollider is its own.
        collision.Collider = &c;
        collision.OtherCollider = enemy.Collider();
        collision.Rigidbody = &rb;
        collision.Contacts = std::span<const gm::ContactPoint2D>(&contact, 1);
        enemy.OnCollisionEnter2D(collision);
    }

    gm::GameManager* game = nullptr;
    gm::LevelManager* level = nullptr;
    gm::Player* hero = nullptr;
    // Set by Shoot, null before the first shot. The scene owns the bullet, so this must not be
    // used once that bullet is destroyed.
    gm::CircleCollider2D* lastBullet = nullptr;
    FakeAnalytics analytics;
};
