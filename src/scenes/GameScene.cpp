#include "scenes/GameScene.h"

#include "persistence/SaveManager.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "run/AchievementRules.h"
#include "run/GameManager.h"
#include "run/InputManager.h"
#include "run/LevelManager.h"
#include "run/StartingPosition.h"
#include "scenes/RunnerPlaceholder.h"
#include "scenes/Tuning.h"

namespace gm
{
namespace
{
const Template& HeroTemplate()
{
    static const Template hero{"Hero", [](GameObject& root) {
                                   root.SetTag("Player");
                                   root.SetLayer(Layers::kPlayer);
                                   auto& runner = root.AddComponent<RunnerPlaceholder>();
                                   runner.GroundY = tuning::kGroundY;
                               }};
    return hero;
}
} // namespace

void RegisterScenes(SceneManager& scenes) { scenes.Register(std::string(kGameSceneName), BuildGameScene); }

void BuildGameScene(Scene& scene)
{
    // Persistent: the first scene that holds it keeps it for the whole app.
    scene.CreateObject("SaveManager").AddComponent<SaveManager>();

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

    scene.CreateObject("InputManager").AddComponent<InputManager>();
    scene.CreateObject("AchievementRules").AddComponent<AchievementRules>();
}
} // namespace gm
