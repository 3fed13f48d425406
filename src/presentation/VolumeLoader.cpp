/*
 * Start reads both channels' volume and mute flag from the save record first, then hands them to
 * the sound manager and last to the mixer. With either singleton absent it changes nothing, the
 * mixer included.
 */
#include "presentation/VolumeLoader.h"

#include "persistence/SaveManager.h"
#include "platform/audio/AudioSystem.h"
#include "presentation/AudioMixerExtension.h"
#include "presentation/SoundManager.h"
#include "presentation/VolumeType.h"

namespace gm
{
void VolumeLoader::Start()
{
    SaveManager* save = SaveManager::Instance();
    SoundManager* sound = SoundManager::Instance();
    if (!save || !sound)
        return;
    const float music = StoredVolume(*save, VolumeType::Bgm);
    const float sfx = StoredVolume(*save, VolumeType::Sfx);
    const bool musicMuted = StoredMute(*save, VolumeType::Bgm);
    const bool sfxMuted = StoredMute(*save, VolumeType::Sfx);

    sound->MusicVolume = music;
    sound->SfxVolume = sfx;
    if (musicMuted)
        sound->MusicOff();
    else
        sound->MusicOn();
    if (sfxMuted)
        sound->SfxOff();
    else
        sound->SfxOn();

    gm::AudioMixer& mixer = AudioMixer ? *AudioMixer : AudioSystem::Get().Mixer();
    // Muting reaches the mixer as 0 while the sound manager keeps the stored volume: 0.7 and muted
    // gives MusicVolume 0.7 but a parameter of 0.
    AudioMixerExtension::SetVolume(mixer, MixerParameter(VolumeType::Bgm), musicMuted ? 0.0f : music);
    AudioMixerExtension::SetVolume(mixer, MixerParameter(VolumeType::Sfx), sfxMuted ? 0.0f : sfx);
}
} // namespace gm
