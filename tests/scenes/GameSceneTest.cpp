#include "scenes/GameScene.h"

#include "platform/EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/render/Texture.h"
#include "run/GameManager.h"
#include "run/LevelManager.h"
#include "scenes/RunnerPlaceholder.h"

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
    gm::RunnerPlaceholder& Hero()
    {
        return *static_cast<gm::RunnerPlaceholder*>(
            gm::LevelManager::Registered()->CurrentPlayableCharacters[0].Get());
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
