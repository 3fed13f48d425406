#pragma once

#include <string_view>

namespace gm
{
class Scene;
class SceneManager;

inline constexpr std::string_view kGameSceneName = "GameScene";

// Registers every scene the game has with its builder.
void RegisterScenes(SceneManager& scenes);

// Builds the game scene: the run state, the runner loop with the hero on its starting
// position, a 3-second countdown ending on "GO", the input manager and the achievement rules.
void BuildGameScene(Scene& scene);
} // namespace gm
