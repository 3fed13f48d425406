#include "scenes/GameScene.h"

#include "persistence/SaveManager.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/audio/SoundLibrary.h"
#include "presentation/BackgroundMusic.h"
#include "presentation/SoundManager.h"
#include "presentation/VfxManager.h"
#include "presentation/VolumeLoader.h"
#include "run/AchievementRules.h"
#include "run/GameManager.h"
#include "run/InputManager.h"
#include "run/LevelManager.h"
#include "run/StartingPosition.h"
#include "scenes/ControlOverlay.h"
#include "scenes/RunnerPlaceholder.h"
#include "scenes/ServicesScene.h"
#include "scenes/Tuning.h"
#include "scenes/WeaponCatalogue.h"
#include "scenes/art/GameSceneVisuals.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

namespace gm
{
namespace
{
const Template& HeroTemplate()
{
    static const Template hero{"Hero", [](GameObject& root)
                               {
                                   root.SetTag("Player");
                                   root.SetLayer(Layers::kPlayer);
                                   auto& runner = root.AddComponent<RunnerPlaceholder>();
                                   runner.GroundY = tuning::kGroundY;
                                   art::AddHeroVisuals(root, "Default", -runner.HalfSize.y);
                               }};
    return hero;
}
} // namespace

void RegisterScenes(SceneManager& scenes)
{
    scenes.Register(std::string(kGameSceneName), BuildGameScene);
    scenes.Register(std::string(kServicesSceneName), BuildServicesScene);
}

void BuildGameScene(Scene& scene)
{
    // Persistent: the first scene that holds them keeps them for the whole app. The volume
    // loader comes before the music so the first track starts at the saved volume.
    scene.CreateObject("SaveManager").AddComponent<SaveManager>();
    scene.CreateObject("SoundManager").AddComponent<SoundManager>();
    scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    scene.CreateObject("AdManager").AddComponent<AdManager>();
    scene.CreateObject("VolumeLoader").AddComponent<VolumeLoader>();
    scene.CreateObject("Music").AddConfigured<BackgroundMusic>(
        [](BackgroundMusic& music) { music.SoundClip = SoundLibrary::Find("Music"); });

    art::GameSceneVisualsOptions visuals;
    visuals.groundY = tuning::kGroundY;
    art::AddGameSceneVisuals(scene, visuals);

    auto& game = scene.CreateObject("GameManager").AddComponent<GameManager>();
    game.GameScene = std::string(kGameSceneName);

    GameObject& start = scene.CreateObject("StartingPosition");
    start.AddComponent<StartingPosition>();
    start.GetTransform().SetPosition(tuning::kHeroStart);

    auto& level = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    level.StartingPosition = start;
    level.PlayableCharacters = {&HeroTemplate()};
    level.StartCountdown = 3;
    level.StartText = "GO";
    level.BoostPanel = false;
    level.ControlScheme = LevelManager::Controls::LeftRight;
    level.RecycleBounds = tuning::kRecycleBounds;
    level.DeathBounds = tuning::kDeathBounds;

    scene.CreateObject("VfxManager").AddComponent<VfxManager>();
    AddWeaponManager(scene);
    scene.CreateObject("InputManager").AddComponent<InputManager>();
    AddControlOverlay(scene);
    scene.CreateObject("AchievementRules").AddComponent<AchievementRules>();
}
} // namespace gm
