#pragma once

#include <span>
#include <string_view>

namespace gm
{
class SkeletonData;
}

namespace gm::art
{
// The security robot: a skeleton 1.75 units tall with its origin between its feet.
// Animations: "Run" (loop, "Footstep" events at each step), "Fly" (loop, jet flame on),
// "Idle" (loop), "Landing" ("Landed" event at its end), "DieRunning", "DieFlying".
// Skins, one per weapon look: "Default", "Pistol", "Blaster", "Shotgun", "Laser", "Minigun",
// "Rocket", "SCG" (the coin gun). A skin name we do not know keeps the current look.
const SkeletonData& RobotSkeleton();
std::span<const std::string_view> RobotSkinNames();
} // namespace gm::art
