#include "PlayerFixture.h"
#include "platform/input/Input.h"

namespace
{
using gm::Touch;
using gm::TouchPhase;
using gm::Vec2;
using gm::Vec3;

class PlayerAimTest : public PlayerTest
{
protected:
    gm::Player& RunningHero()
    {
        MakeLevel();
        Wait(AppearSeconds + 0.2f);
        return *Hero();
    }
    float AimY() const { return Hero()->AimPoint->GetTransform().LocalPosition().y; }
    void SetTouches(std::vector<Touch> touches) { engine.GetInput().SetTouches(touches); }
};

TEST_F(PlayerAimTest, ARightHalfDragMovesTheAimPointWithinItsLimits)
{
    gm::Player& hero = RunningHero();
    const float h = static_cast<float>(engine.GetInput().ScreenHeight());
    const float w = static_cast<float>(engine.GetInput().ScreenWidth());
    hero.AimSwipeSpeed = 3.0f;

    SetTouches({Touch{1, Vec2(w * 0.8f, h * 0.2f), Vec2(0.0f), TouchPhase::Began}});
    hero.RightStart();
    SetTouches({Touch{1, Vec2(w * 0.8f, h * 0.5f), Vec2(0.0f), TouchPhase::Moved}});
    hero.RightHold();
    EXPECT_NEAR(AimY(), 0.9f, 1e-4); // 0.3 of the screen × 3

    // A left-half touch never aims, even listed after the right one.
    SetTouches({Touch{1, Vec2(w * 0.8f, h * 0.5f), Vec2(0.0f), TouchPhase::Stationary},
                Touch{2, Vec2(w * 0.2f, h * 0.9f), Vec2(0.0f), TouchPhase::Began}});
    hero.RightHold();
    EXPECT_NEAR(AimY(), 0.9f, 1e-4);

    // Two right-half touches: the later one drives the aim; the limit holds it at 2.
    SetTouches({Touch{1, Vec2(w * 0.8f, h * 0.5f), Vec2(0.0f), TouchPhase::Stationary},
                Touch{3, Vec2(w * 0.9f, h * 1.0f), Vec2(0.0f), TouchPhase::Began}});
    hero.RightHold();
    EXPECT_NEAR(AimY(), 2.0f, 1e-4);

    // Released: the aim stays where it was left.
    hero.RightEnd();
    SetTouches({Touch{3, Vec2(w * 0.9f, 0.0f), Vec2(0.0f), TouchPhase::Moved}});
    hero.RightHold();
    EXPECT_NEAR(AimY(), 2.0f, 1e-4);

    // A mouse press on the left half starts no drag.
    SetTouches({});
    engine.GetInput().SetMousePosition(Vec2(w * 0.1f, h * 0.9f));
    engine.GetInput().PressMouse(0);
    hero.RightStart();
    engine.GetInput().SetMousePosition(Vec2(w * 0.7f, 0.0f));
    hero.RightHold();
    EXPECT_NEAR(AimY(), 2.0f, 1e-4);
    engine.GetInput().ReleaseMouse(0);
}

TEST_F(PlayerAimTest, TheWeaponTurnsTowardTheAimPoint)
{
    gm::Player& hero = RunningHero();
    hero.AimPoint->GetTransform().SetLocalPosition(Vec3(4.0f, 4.0f, 0.0f));
    Frames(1);
    EXPECT_NEAR(hero.WeaponTransform->GetTransform().EulerAngles().z, 45.0f, 0.5f);
}

TEST_F(PlayerAimTest, BurstsFireOnTheirOwnWhileTheRunIsOn)
{
    // A burst of 3, 0.1 s apart, then 0.5 s: the next burst starts more than 0.7 s after the last.
    MakeLevel(/*boostPanel=*/true);
    Wait(1.0f);
    gm::Player& hero = *Hero();
    EXPECT_EQ(hero.ShotsFired(), 0);
    level->LevelStart();
    Frames(1); // the first burst starts at once
    const int afterStart = hero.ShotsFired();
    EXPECT_LE(afterStart, 1);
    Wait(0.3f);
    EXPECT_EQ(hero.ShotsFired(), 3);
    Wait(0.4f);
    EXPECT_EQ(hero.ShotsFired(), 3);
    Wait(0.2f);
    EXPECT_GE(hero.ShotsFired(), 4);
    // Bursts begin every 22 frames (the first frame past 0.7 s): six by 3.9 s, all fired.
    Wait(3.0f);
    const int shots = hero.ShotsFired();
    EXPECT_EQ(shots, 18);
    game->SetStatus(gm::GameManager::GameStatus::LifeLost);
    Wait(1.0f);
    EXPECT_LE(hero.ShotsFired(), shots + 3); // only a burst already under way finishes
}

TEST_F(PlayerAimTest, PickingUpTheHeldWeaponRaisesItsTier)
{
    gm::Player& hero = RunningHero();
    auto held = [&]
    { return std::make_pair(hero.CurrentWeapon()->WeaponName, hero.CurrentWeapon()->WeaponTier); };
    ASSERT_NE(hero.CurrentWeapon(), nullptr);
    EXPECT_EQ(held(), std::make_pair(std::string("Gun"), 1));
    EXPECT_FALSE(gm::Player::LastUsedWeapon) << "the starting weapon is not a choice";

    struct Step
    {
        const char* name;
        int forceTier;
        const char* heldName;
        int heldTier;
    } steps[] = {
        {"Gun", 1, "Gun", 2},     {"Gun", 1, "Gun", 3}, {"Gun", 1, "Gun", 3},  {"Rifle", 1, "Rifle", 1},
        {"Rifle", 3, "Rifle", 3}, {"Gun", 2, "Gun", 2}, {"Nope", 1, "Gun", 1}, // not in the catalogue: its
                                                                               // first entry
    };
    for (const Step& s : steps)
    {
        hero.ChangeWeapon(s.name, s.forceTier);
        EXPECT_EQ(held(), std::make_pair(std::string(s.heldName), s.heldTier))
            << s.name << " " << s.forceTier;
        ASSERT_TRUE(gm::Player::LastUsedWeapon);
        EXPECT_EQ(gm::Player::LastUsedWeapon->WeaponName, s.heldName);
        EXPECT_EQ(gm::Player::LastUsedWeapon->WeaponTier, s.heldTier);
    }
    gm::Player::LastUsedWeapon.reset();
}

TEST_F(PlayerAimTest, AHeroWithoutAWeaponTakesAny)
{
    // An empty catalogue leaves the hero unarmed; a later change must not read a missing weapon.
    gm::WeaponManager::Registered()->Weapons.clear();
    scene().Destroy(gm::WeaponManager::Registered()->GetGameObject());
    Frames(1);
    scene().CreateObject("Empty").AddComponent<gm::WeaponManager>();
    gm::Player& hero = RunningHero();
    EXPECT_EQ(hero.CurrentWeapon(), nullptr);
    hero.ChangeWeapon("Gun", 2);
    EXPECT_EQ(hero.CurrentWeapon(), nullptr);
    Wait(1.0f);
    EXPECT_EQ(hero.ShotsFired(), 0);
}
} // namespace
