#include "scenes/GameScene.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/format/NetFormat.h"
#include "platform/render/Texture.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "presentation/SoundManager.h"
#include "run/GameManager.h"
#include "run/LevelManager.h"
#include "runend/ReviveScreen.h"
#include "support/EngineFixture.h"
#include "weapons/Weapon.h"

namespace
{
class GameSceneTest : public EngineTest
{
protected:
    void SetUp() override
    {
        gm::RegisterScenes(engine.Scenes());
        engine.Scenes().BuildNow(gm::kGameSceneName);
    }
    gm::Player& Hero()
    {
        return *static_cast<gm::Player*>(gm::LevelManager::Registered()->CurrentPlayableCharacters[0].Get());
    }
};

TEST_F(GameSceneTest, AfterFiveSecondsTheRunIsOnWithTheTimerFiveSecondsDown)
{
    Frames(150);
    auto* game = gm::GameManager::Registered();
    auto* level = gm::LevelManager::Registered();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Status, gm::GameManager::GameStatus::GameInProgress);
    EXPECT_NEAR(game->TimeLeft, 55.0f, 1e-3);
    EXPECT_NEAR(level->Speed, 15.0f, 1e-3);
    EXPECT_GT(level->DistanceTraveled, 0.0f);
    EXPECT_GT(game->Points, 0.0f);
}

TEST_F(GameSceneTest, AHeadlessRunPlaysMusicWithoutMakingItAndPaintsNothing)
{
    Frames(150);
    auto* null = dynamic_cast<gm::NullAudioBackend*>(&gm::AudioSystem::Get().Backend());
    ASSERT_NE(null, nullptr);
    EXPECT_GE(null->LiveVoices(), 1) << "the music plays";
    EXPECT_FALSE(gm::SoundLibrary::Find("Music")->Ready());
    for (std::string_view art : {"art/sky", "art/ground", "art/robot/head"})
    {
        const gm::Texture* texture = gm::Textures::Find(art);
        ASSERT_NE(texture, nullptr) << art;
        EXPECT_FALSE(texture->Painted()) << art;
    }
}

TEST_F(GameSceneTest, HoldingTheLeftHalfOfTheScreenLiftsTheHero)
{
    Frames(130);
    const float ground = Hero().GetTransform().Position().y;
    gm::ScriptedInput touches;
    const uint64_t now = engine.GetTime().FrameCount();
    touches.SetTouches(now + 1, {gm::Touch{0, gm::Vec2(300, 500), gm::Vec2(0), gm::TouchPhase::Began}});
    touches.SetTouches(now + 20, {gm::Touch{0, gm::Vec2(300, 500), gm::Vec2(0), gm::TouchPhase::Ended}});
    engine.GetInput().SetBackend(&touches);
    Frames(19);
    EXPECT_GT(Hero().GetTransform().Position().y, ground + 1.0f);
    Frames(60);
    EXPECT_NEAR(Hero().GetTransform().Position().y, ground, 1e-3); // back on the road
    engine.GetInput().SetBackend(nullptr);
}
} // namespace

namespace
{
// The intro fade leaves a transparent full-screen fader on top of the HUD: taps must go
// through it to what lies below.
TEST_F(GameSceneTest, AfterTheFadeTheHudsButtonsTakeTaps)
{
    Frames(60);
    auto* game = gm::GameManager::Registered();
    // A new save has no finished run, so the boost panel starts the run at once.
    ASSERT_EQ(game->Status, gm::GameManager::GameStatus::GameInProgress);
    gm::ScriptedInput tap;
    const uint64_t now = engine.GetTime().FrameCount();
    // The pause button, top right.
    tap.SetTouches(now + 1, {gm::Touch{0, gm::Vec2(1840, 1000), gm::Vec2(0), gm::TouchPhase::Began}});
    tap.SetTouches(now + 2, {gm::Touch{0, gm::Vec2(1840, 1000), gm::Vec2(0), gm::TouchPhase::Ended}});
    engine.GetInput().SetBackend(&tap);
    Frames(3);
    engine.GetInput().SetBackend(nullptr);
    EXPECT_EQ(game->Status, gm::GameManager::GameStatus::Paused);
    EXPECT_TRUE(gm::GameManager::Registered() != nullptr);
    auto* pauseLayer = scene().Find("PauseScreen");
    ASSERT_NE(pauseLayer, nullptr);
    EXPECT_TRUE(pauseLayer->ActiveInHierarchy());
}

TEST_F(GameSceneTest, TheHeroFiresOnceTheRunIsOnAndTheHudCountsDown)
{
    Frames(200);
    gm::Player& hero = Hero();
    EXPECT_GT(hero.ShotsFired(), 0);
    ASSERT_NE(hero.CurrentWeapon(), nullptr);
    EXPECT_EQ(hero.CurrentWeapon()->WeaponName, "Pistol");
    const auto* timer = scene().Find("Timer");
    ASSERT_NE(timer, nullptr);
    // 6.667 s of the timer have run; kills can only have pushed it back.
    const float timeLeft = gm::GameManager::Registered()->TimeLeft;
    EXPECT_GE(timeLeft, 53.333f);
    EXPECT_EQ(timer->GetComponent<gm::ui::Text>()->GetText(), gm::NetFormat::ToString(timeLeft, "0.000"));
}
} // namespace

namespace
{
void Tap(gm::Engine& engine, gm::Vec2 at, int frames = 3)
{
    gm::ScriptedInput tap;
    const uint64_t now = engine.GetTime().FrameCount();
    tap.SetTouches(now + 1, {gm::Touch{0, at, gm::Vec2(0), gm::TouchPhase::Began}});
    tap.SetTouches(now + 2, {gm::Touch{0, at, gm::Vec2(0), gm::TouchPhase::Ended}});
    engine.GetInput().SetBackend(&tap);
    for (int i = 0; i < frames; ++i)
        engine.Step(1.0f / 30.0f);
    engine.GetInput().SetBackend(nullptr);
}

// Sixty seconds without kills: the infection takes the robot, the revive screen comes up, its
// countdown and the death message run out, and the result panel's retry starts a fresh run.
TEST_F(GameSceneTest, TheInfectionEndsTheLifeAndEndingTheRunStartsAFreshOne)
{
    auto* game = gm::GameManager::Registered();
    // The timer, the infection death and the kill sequence, unless an enemy was quicker.
    for (int i = 0; i < 1800 + 75 + 35 && game->Status != gm::GameManager::GameStatus::LifeLost; ++i)
        Frames(1);
    ASSERT_EQ(game->Status, gm::GameManager::GameStatus::LifeLost);
    EXPECT_FALSE(game->MovingPausedDying);
    gm::GameObject* revive = scene().Find("ReviveScreen");
    ASSERT_NE(revive, nullptr);
    EXPECT_TRUE(revive->ActiveInHierarchy());

    Frames(30 * 5 + 20 + 30 * 3 + 2); // the countdown, the death message's fade and wait
    EXPECT_EQ(game->Status, gm::GameManager::GameStatus::GameOver);
    EXPECT_FALSE(revive->ActiveInHierarchy());
    ASSERT_TRUE(scene().Find("GameOverScreen")->ActiveInHierarchy());

    Tap(engine, gm::Vec2(760, 130), 40); // RETRY: the scene fades out and loads again
    auto* fresh = gm::GameManager::Registered();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, game);
    EXPECT_GT(fresh->TimeLeft, 58.0f);
    EXPECT_EQ(gm::LevelManager::Registered()->CurrentPlayableCharacters.size(), 1u);

    // With a finished run in the save, the new run waits for the boost panel's countdown.
    gm::GameObject* boosts = scene().Find("BoostPanel");
    ASSERT_NE(boosts, nullptr);
    EXPECT_TRUE(boosts->ActiveInHierarchy());
    EXPECT_EQ(fresh->Status, gm::GameManager::GameStatus::BeforeGameStart);
    EXPECT_TRUE(fresh->MovingPaused);
    Frames(30 * 5 + 1);
    EXPECT_EQ(fresh->Status, gm::GameManager::GameStatus::GameInProgress);
    EXPECT_FALSE(boosts->ActiveInHierarchy());
}
} // namespace

namespace
{
// The robot's animations through a hop: flying while up, the landing once as it comes down,
// then running again.
TEST_F(GameSceneTest, AHopFliesLandsOnceAndRunsOn)
{
    Frames(130);
    gm::Player& hero = Hero();
    gm::SkeletonAnimation* skeleton = hero.SkeletonAnimation.Get();
    ASSERT_NE(skeleton, nullptr);
    gm::ScriptedInput lift;
    const uint64_t now = engine.GetTime().FrameCount();
    lift.Press(now + 1, "Left");
    lift.Release(now + 15, "Left");
    engine.GetInput().SetBackend(&lift);
    std::vector<std::string> seen;
    for (int i = 0; i < 120; ++i)
    {
        Frames(1);
        const std::string name(skeleton->AnimationName());
        if (seen.empty() || seen.back() != name)
            seen.push_back(name);
    }
    engine.GetInput().SetBackend(nullptr);
    const std::vector<std::string> expected{"Fly", "Landing", "Run"};
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(seen.end() - 3, seen.end()), expected) << testing::PrintToString(seen);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Landing"), 1) << testing::PrintToString(seen);
}
} // namespace

namespace
{
TEST_F(GameSceneTest, ThePauseLayerSwitchesTheMusicAndContinues)
{
    Frames(140);
    auto* game = gm::GameManager::Registered();
    Tap(engine, gm::Vec2(1840, 1000)); // pause
    ASSERT_EQ(game->Status, gm::GameManager::GameStatus::Paused);
    const gm::ui::Text* music = scene().Find("MusicSwitch")->FindChild("Label")->GetComponent<gm::ui::Text>();
    EXPECT_EQ(music->GetText(), "MUSIC: ON");
    Tap(engine, gm::Vec2(960, 420)); // the music switch
    EXPECT_EQ(music->GetText(), "MUSIC: OFF");
    EXPECT_FALSE(gm::SoundManager::Registered()->Settings.MusicOn);
    Tap(engine, gm::Vec2(960, 680)); // continue
    EXPECT_EQ(game->Status, gm::GameManager::GameStatus::GameInProgress);
    EXPECT_FALSE(scene().Find("PauseScreen")->ActiveInHierarchy());
}
} // namespace

namespace
{
// RESTART on the pause layer: the paused world stays where it is until the new run's scene
// is in, with no second of the old run playing on under the fade.
TEST_F(GameSceneTest, RestartFromThePauseLayerKeepsTheWorldStillUntilTheNewRun)
{
    Frames(140);
    gm::GameManager* game = gm::GameManager::Registered();
    Tap(engine, gm::Vec2(1840, 1000)); // pause
    ASSERT_EQ(game->Status, gm::GameManager::GameStatus::Paused);
    const float now = engine.GetTime().Now(), distance = gm::LevelManager::Registered()->DistanceTraveled;
    const gm::Vec3 hero = Hero().GetTransform().Position();
    Tap(engine, gm::Vec2(960, 550), 2); // RESTART
    int frames = 0;
    for (; frames < 60 && gm::GameManager::Registered() == game; ++frames)
    {
        EXPECT_EQ(engine.GetTime().Now(), now) << "frame " << frames;
        EXPECT_EQ(gm::LevelManager::Registered()->DistanceTraveled, distance) << "frame " << frames;
        EXPECT_EQ(Hero().GetTransform().Position(), hero) << "frame " << frames;
        Frames(1);
    }
    ASSERT_NE(gm::GameManager::Registered(), game) << "the game scene was loaded again";
    EXPECT_EQ(gm::LevelManager::Registered()->DistanceTraveled, 0.0f);
    EXPECT_GT(engine.GetTime().TimeScale(), 0.0f) << "the new run is not paused";
}

// The infection death with the lift pressed and held: the death animation plays on and the
// jet pack stays dark.
TEST_F(GameSceneTest, ALiftDuringTheInfectionDeathLeavesTheHeroDying)
{
    Frames(140);
    gm::Player& hero = Hero();
    gm::GameManager::Registered()->ChangeTimeLeft(-1000.0f);
    ASSERT_TRUE(hero.IsDying());
    const std::string death(hero.SkeletonAnimation->AnimationName());
    ASSERT_TRUE(death == hero.DieRunningAnimation || death == hero.DieFlyingAnimation) << death;
    gm::ScriptedInput lift;
    const uint64_t now = engine.GetTime().FrameCount();
    lift.Press(now + 5, "Left");
    lift.Release(now + 40, "Left");
    engine.GetInput().SetBackend(&lift);
    for (int i = 0; i < 60 && gm::LevelManager::Registered()->CurrentPlayableCharacters.size() == 1; ++i)
    {
        Frames(1);
        EXPECT_EQ(hero.SkeletonAnimation->AnimationName(), death) << "frame " << i;
        for (const auto& flame : hero.ImpulseVfx)
            EXPECT_FALSE(flame->ActiveSelf()) << "frame " << i;
    }
    engine.GetInput().SetBackend(nullptr);
}

// A revive gives the last weapon back as it was, also when the fresh hero already holds the
// same weapon (the default Pistol at tier 1).
TEST_F(GameSceneTest, AReviveRestoresTheLastWeaponAtItsOwnTier)
{
    struct Case
    {
        const char* weapon;
        int tier;
    };
    const Case cases[] = {{"Pistol", 1}, {"Pistol", 2}, {"Shotgun", 1}};
    Frames(140);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.weapon) + " tier " + std::to_string(c.tier));
        auto* game = gm::GameManager::Registered();
        ASSERT_EQ(game->Status, gm::GameManager::GameStatus::GameInProgress);
        gm::Player::LastUsedWeapon = gm::Player::WeaponChoice{c.weapon, c.tier};
        game->ChangeTimeLeft(-1000.0f);
        for (int i = 0; i < 200 && game->Status != gm::GameManager::GameStatus::LifeLost; ++i)
            Frames(1);
        ASSERT_EQ(game->Status, gm::GameManager::GameStatus::LifeLost);
        Frames(2);
        auto* revive = scene().Find("ReviveScreen")->GetComponent<gm::ReviveScreen>();
        ASSERT_FALSE(revive->Options().empty());
        ASSERT_EQ(revive->Options()[0].Kind, gm::ReviveScreen::OptionKind::Use); // a free revive
        revive->Choose(0);
        Frames(2);
        const gm::Weapon* held = Hero().CurrentWeapon();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->WeaponName, c.weapon);
        EXPECT_EQ(held->WeaponTier, c.tier);
        Frames(60);
    }
}
} // namespace
