#include "PlayerFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"

namespace
{
using gm::GameManager;
using gm::Vec2;
using gm::Vec3;

TEST_F(PlayerTest, AHeroIsMadeStillAndImmuneAndAppearsThroughItsEffect)
{
    MakeLevel(/*boostPanel=*/true);
    Frames(1);
    gm::Player* hero = Hero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(game->SingletonPlayer.Get(), hero);
    EXPECT_TRUE(Body().IsKinematic());
    EXPECT_TRUE(hero->IsInvincible());
    hero->Hit(30.0f, nullptr, nullptr, Vec3(0.0f), false);
    EXPECT_EQ(hero->Health(), 100.0f);

    // Still kinematic until the run starts; the effect ends the immunity after its duration.
    Wait(AppearSeconds + 0.1f);
    EXPECT_TRUE(Body().IsKinematic());
    EXPECT_FALSE(hero->IsInvincible());
    level->LevelStart();
    Frames(1);
    EXPECT_FALSE(Body().IsKinematic());
}

TEST_F(PlayerTest, AHeroMadeWhileTheRunIsGoingStartsItself)
{
    // A revive after the boost panel started the run: no "GameStart" follows the new hero.
    MakeLevel(/*boostPanel=*/true);
    Frames(1);
    level->LevelStart();
    Frames(2);
    level->KillCharacter(*Hero(), nullptr);
    Wait(1.1f);
    game->SetStatus(GameManager::GameStatus::GameInProgress);
    level->ResetLevel();
    Frames(2);
    ASSERT_NE(Hero(), nullptr);
    EXPECT_FALSE(Body().IsKinematic());
    EXPECT_EQ(events.Count("GameStart"), 1);
}

TEST_F(PlayerTest, TheLiftActsOnlyInARunAndTheGlideAndGravityBringTheHeroBack)
{
    MakeLevel(true);
    Frames(5);
    gm::Player* hero = Hero();
    hero->LeftStart(); // before the run: nothing
    EXPECT_FALSE(hero->IsImpulsing());
    level->LevelStart();
    Wait(1.2f);
    ASSERT_TRUE(hero->IsGrounded());
    const float ground = hero->GetTransform().Position().y;

    hero->LeftStart();
    EXPECT_TRUE(hero->IsImpulsing());
    Wait(0.6f);
    EXPECT_GT(hero->GetTransform().Position().y, ground + 2.0f);
    EXPECT_FALSE(hero->IsGrounded());
    hero->LeftEnd();
    EXPECT_FALSE(hero->IsImpulsing());
    Wait(2.0f);
    EXPECT_TRUE(hero->IsGrounded());
    EXPECT_NEAR(hero->GetTransform().Position().y, ground, 0.02f);
}

TEST_F(PlayerTest, TheSpeedCapHoldsTheWholeVelocity)
{
    MakeLevel();
    Wait(1.5f);
    // In the air, where nothing else sets the velocity.
    Hero()->GetTransform().SetPosition(Vec3(-4.0f, 4.0f, 0.0f));
    Frames(1);
    Body().SetVelocity(Vec2(12.0f, 16.0f)); // 20 units/s: twice the cap
    Frames(1);
    const Vec2 v = Body().Velocity();
    EXPECT_NEAR(glm::length(v), 10.0f, 1.0f); // one physics step of gravity on top
    EXPECT_NEAR(v.x / v.y, 12.0f / 16.0f, 0.15f);
}

TEST_F(PlayerTest, OnTheGroundTheHeroDriftsBackToItsStartX)
{
    MakeLevel();
    Wait(1.5f);
    gm::Player* hero = Hero();
    ASSERT_TRUE(hero->IsGrounded());
    hero->GetTransform().SetPosition(Vec3(-2.0f, hero->GetTransform().Position().y, 0.0f));
    Frames(1);
    // Gain 0.5 per second toward x = -4.
    EXPECT_NEAR(Body().Velocity().x, -1.0f, 0.05f);
    Wait(8.0f);
    EXPECT_NEAR(hero->GetTransform().Position().x, -4.0f, 0.1f);
}

// The grounding rule of the runner base: two rays from the bottom corners, grounded up to half
// the height plus 0.05 above the ground.
TEST_F(PlayerTest, GroundingFollowsTheDistanceBelowTheBottomCorners)
{
    MakeLevel(true); // kinematic: the hero stays where it is put
    Frames(1);
    gm::Player* hero = Hero();
    struct Case
    {
        float gap; // between the collider's bottom and the road
        bool grounded;
    } cases[] = {{0.0f, true}, {0.3f, true}, {0.84f, true}, {0.9f, false}, {3.0f, false}};
    for (const Case& c : cases)
    {
        hero->GetTransform().SetPosition(Vec3(-4.0f, kGroundTop + 0.8f + c.gap, 0.0f));
        Frames(1);
        EXPECT_NEAR(hero->DistanceToTheGround, c.gap, 1e-3) << c.gap;
        EXPECT_EQ(hero->IsGrounded(), c.grounded) << c.gap;
    }
    hero->GetTransform().SetPosition(Vec3(18.0f, 0.0f, 0.0f)); // past the road's end, inside the bounds
    Frames(1);
    EXPECT_EQ(hero->DistanceToTheGround, -1.0f);
    EXPECT_FALSE(hero->IsGrounded());
}

TEST_F(PlayerTest, TheJetPackSoundDiesWithTheHero)
{
    MakeLevel();
    Wait(1.5f);
    gm::SoundManager* sound = gm::SoundManager::Instance();
    for (int life = 0; life < 2; ++life)
    {
        Hero()->LeftStart();
        Frames(3);
        EXPECT_EQ(sound->LoopingSoundCount(), 1u);
        level->KillCharacter(*Hero(), nullptr); // with the lift still held
        Frames(1);
        EXPECT_EQ(sound->LoopingSoundCount(), 0u) << "life " << life;
        Wait(1.1f);
        game->SetStatus(GameManager::GameStatus::GameInProgress);
        level->ResetLevel();
        Wait(1.5f);
    }
}
} // namespace
