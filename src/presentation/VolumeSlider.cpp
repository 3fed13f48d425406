/*
 * Carries a slider's value to the save record, the sound manager and the mixer. Awake hooks the
 * slider, OnEnable puts the stored volume on it, and OnVolumeChanged passes on a new value,
 * whether the player or OnEnable moved the slider.
 */
#include "presentation/VolumeSlider.h"

#include "persistence/SaveManager.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "presentation/AudioMixerExtension.h"
#include "presentation/SoundManager.h"

namespace gm
{
void VolumeSlider::Awake()
{
    _slider = GetComponent<ui::Slider>();
    if (!_slider)
    {
        log::Warn("VolumeSlider on \"{}\" has no Slider to listen to", GetGameObject().Name());
        return;
    }
    _slider->OnValueChanged.AddListener(
        [self = Handle<VolumeSlider>(this)](float volume)
        {
            if (self)
                self->OnVolumeChanged(volume);
        });
}

void VolumeSlider::OnEnable()
{
    if (!_slider)
        return;
    if (SaveManager* save = SaveManager::Instance())
        _slider->SetValue(StoredVolume(*save, Type));
}

void VolumeSlider::OnVolumeChanged(float volume)
{
    SaveManager* save = SaveManager::Instance();
    if (!save)
        return;
    // Clamped before it is stored, so the record, the sound manager and the mixer work from the
    // same value.
    volume = AudioMixerExtension::ClampVolume(volume);
    StoreVolume(*save, Type, volume);
    if (SoundManager* sound = SoundManager::Instance())
        (Type == VolumeType::Sfx ? sound->SfxVolume : sound->MusicVolume) = volume;
    gm::AudioMixer& mixer = AudioMixer ? *AudioMixer : AudioSystem::Get().Mixer();
    // While muted, the new volume is kept for later but the mixer stays at 0.
    AudioMixerExtension::SetVolume(mixer, MixerParameter(Type), StoredMute(*save, Type) ? 0.0f : volume);
}
} // namespace gm
