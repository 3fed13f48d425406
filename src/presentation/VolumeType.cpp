/*
 * Maps a channel to its mixer parameter and its save record accessors, so callers need not branch
 * for these. A value other than Sfx takes the music branch throughout.
 */
#include "presentation/VolumeType.h"

#include "persistence/SaveManager.h"
#include "presentation/AudioMixerExtension.h"

namespace gm
{
const char* MixerParameter(VolumeType type)
{
    return type == VolumeType::Sfx ? "VolumeSFX" : "VolumeBGM";
}

float StoredVolume(SaveManager& save, VolumeType type)
{
    // Clamped on reading as well, so a record holding 1.5 comes back as 1.
    return AudioMixerExtension::ClampVolume(type == VolumeType::Sfx ? save.GetSfxVolume()
                                                                    : save.GetBgmVolume());
}

bool StoredMute(SaveManager& save, VolumeType type)
{
    return type == VolumeType::Sfx ? save.IsSfxMuted() : save.IsBgmMuted();
}

void StoreVolume(SaveManager& save, VolumeType type, float volume)
{
    if (type == VolumeType::Sfx)
        save.ChangeSfxVolume(volume);
    else
        save.ChangeBgmVolume(volume);
}

void StoreMute(SaveManager& save, VolumeType type, bool muted)
{
    if (type == VolumeType::Sfx)
        save.MuteSfx(muted);
    else
        save.MuteBgm(muted);
}
} // namespace gm
