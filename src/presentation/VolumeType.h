#pragma once

#include <cstdint>

namespace gm
{
class SaveManager;

// The two channels of the player's audio settings.
enum class VolumeType : int32_t
{
    Bgm = 0,
    Sfx = 1,
};

// The mixer parameter of the channel: "VolumeBGM" or "VolumeSFX".
const char* MixerParameter(VolumeType type);
// The channel's volume in the save record, made safe to play (0..1).
float StoredVolume(SaveManager& save, VolumeType type);
bool StoredMute(SaveManager& save, VolumeType type);
// Neither writes the save file.
void StoreVolume(SaveManager& save, VolumeType type, float volume);
void StoreMute(SaveManager& save, VolumeType type, bool muted);
} // namespace gm
