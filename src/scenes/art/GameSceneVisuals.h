#pragma once

#include <string_view>

namespace gm
{
class GameObject;
class Scene;
class SkeletonAnimation;
} // namespace gm

namespace gm::art
{
struct GameSceneVisualsOptions
{
    // Top of the road the hero runs on (world units).
    float groundY = -6.0f;
    // A text at the top with the distance run, for as long as the scene has no HUD of its own.
    bool distanceText = true;
};

// Adds what the game scene looks like: the camera (tagged "MainCamera", 18 units tall,
// centred on the origin), the sky and moon, three city layers and the road scrolling at
// 0.08, 0.2, 0.45 and 1 × the runner's speed, and the distance text.
void AddGameSceneVisuals(Scene& scene, const GameSceneVisualsOptions& options = {});

// Gives a hero object the robot: a child "Skeleton" whose feet sit `feetY` below the
// object's origin, with the skin of `weaponSkin` (see RobotSkinNames). With `driveAnimation`
// it also picks Run, Fly or Idle from the hero's PlayableCharacter each frame, for heroes
// that do not animate themselves.
SkeletonAnimation& AddHeroVisuals(GameObject& hero, std::string_view weaponSkin = "Default",
                                  float feetY = -0.8f, bool driveAnimation = true);
} // namespace gm::art
