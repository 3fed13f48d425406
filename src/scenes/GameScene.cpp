#include "scenes/GameScene.h"

#include "persistence/SaveManager.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/Resources.h"
#include "player/Player.h"
#include "presentation/BackgroundMusic.h"
#include "presentation/RunDesignation.h"
#include "presentation/SoundManager.h"
#include "presentation/VfxManager.h"
#include "presentation/VolumeLoader.h"
#include "run/AchievementRules.h"
#include "run/CameraBehavior.h"
#include "run/GameManager.h"
#include "run/InputManager.h"
#include "run/LevelManager.h"
#include "run/StartingPosition.h"
#include "scenes/AppManagers.h"
#include "scenes/BestMarker.h"
#include "scenes/HeroTemplate.h"
#include "scenes/HudBuilder.h"
#include "scenes/Level.h"
#include "scenes/MenuScenes.h"
#include "scenes/ServicesScene.h"
#include "scenes/Tuning.h"
#include "scenes/WeaponCatalogue.h"
#include "scenes/art/GameSceneVisuals.h"
#include "scenes/art/UiArt.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

namespace gm
{
namespace
{
// The road the hero runs on and the ceiling it cannot fly through: still colliders, since the
// world's scrolling is only drawn.
void AddBounds(Scene& scene)
{
    GameObject& ground = scene.CreateObject("Ground");
    ground.SetLayer(Layers::kGround);
    ground.GetTransform().SetPosition({0.0f, tuning::kGroundY - 1.0f, 0.0f});
    ground.AddConfigured<BoxCollider2D>([](BoxCollider2D& c) { c.SetSize({200.0f, 2.0f}); });

    GameObject& ceiling = scene.CreateObject("Ceiling");
    ceiling.SetLayer(Layers::kDefault);
    ceiling.GetTransform().SetPosition({0.0f, tuning::kCeilingY + 1.0f, 0.0f});
    ceiling.AddConfigured<BoxCollider2D>([](BoxCollider2D& c) { c.SetSize({200.0f, 2.0f}); });

    // The hero's own bullets leave from inside its reach: one that touched the robot would
    // shove it off its place for good while it flies.
    PhysicsWorld::Of(scene).IgnoreLayerCollision(Layers::kBullets, Layers::kPlayer);
}

void AddRunnerCamera(Scene& scene)
{
    GameObject* cam = scene.FindWithTag("MainCamera");
    if (!cam)
        return;
    cam->AddConfigured<CameraBehavior>(
        [](CameraBehavior& c)
        {
            c.MinimumZoom = tuning::camera::kMinimumZoom;
            c.MaximumZoom = tuning::camera::kMaximumZoom;
            c.MinimumZoomOrthographic = tuning::camera::kMinimumSize;
            c.MaximumZoomOrthographic = tuning::camera::kMaximumSize;
            c.FollowsPlayerY = true;
            c.CameraSpeed = tuning::camera::kSpeed;
            c.BottomLeftBounds = tuning::camera::kBottomLeft;
            c.TopRightBounds = tuning::camera::kTopRight;
        });
}
} // namespace

void RegisterScenes(SceneManager& scenes)
{
    scenes.Register(std::string(kLogoSceneName), BuildLogoScene);
    scenes.Register(std::string(kMainMenuSceneName), BuildMainMenuScene);
    scenes.Register(std::string(kGameSceneName), BuildGameScene);
    scenes.Register(std::string(kServicesSceneName), BuildServicesScene);
}

void BuildGameScene(Scene& scene)
{
    // Persistent: the first scene that holds them keeps them for the whole app.
    AddAppManagers(scene);
    // Before the HUD reads it: a run that was not dispatched by the menu (a retry) gets its own robot.
    scene.CreateObject("RunDesignation").AddComponent<RunDesignationOnLoad>();

    // The weapon kept for revives belongs to one game scene; a new scene starts afresh.
    Player::LastUsedWeapon.reset();

    art::RegisterUiResources(scene.GetEngine().GetResources());
    art::GameSceneVisualsOptions visuals;
    visuals.groundY = tuning::kGroundY;
    visuals.distanceText = false;
    art::AddGameSceneVisuals(scene, visuals);
    AddBounds(scene);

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
    level.BoostPanel = true;
    level.ControlScheme = LevelManager::Controls::LeftRight;
    level.RecycleBounds = tuning::kRecycleBounds;
    level.DeathBounds = tuning::kDeathBounds;

    AddRunnerCamera(scene);
    scene.CreateObject("VfxManager").AddComponent<VfxManager>();
    AddWeaponManager(scene);
    AddLevel(scene);
    scene.CreateObject("InputManager").AddComponent<InputManager>();
    AddHud(scene);
    AddBestMarker(scene);
    scene.CreateObject("AchievementRules").AddComponent<AchievementRules>();
}
} // namespace gm
