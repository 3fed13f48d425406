#pragma once

#include <span>
#include <string_view>

namespace gm
{
class AudioClip;

// The game's own sounds, synthesised on first use (or ahead of it by the asset baker) and kept
// for the life of the program:
// "JetPackLoop" (looping), "Shot", "HeavyShot", "Laser", "Hit", "Explosion", "Coin",
// "Pickup", "ZombieMoan1".."ZombieMoan3", "RobotBlip1".."RobotBlip3", "Tap", "Music"
// (a 16-second loop) and "BossMusic" (the mini boss's fight, a 6.4-second loop).
namespace SoundLibrary
{
// Null (with a log line) for a name that is none of ours.
const AudioClip* Find(std::string_view name);
std::span<const std::string_view> Names();
} // namespace SoundLibrary
} // namespace gm
