/*
 * Flips one channel's mute and carries the result to the save record, the icon, the sound manager
 * and the mixer. Awake finds the image and hooks the button, OnEnable shows the saved state, and a
 * click runs ToggleMute. The saved flag is the only record of the state; the component keeps no
 * copy.
 */
#include "presentation/VolumeMuter.h"

#include "persistence/SaveManager.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "presentation/AudioMixerExtension.h"
#include "presentation/SoundManager.h"

namespace gm
{
void VolumeMuter::Awake()
{
    if (!Image)
        Image = GetComponent<ui::Image>();
    if (Image)
        _normalSprite = Image->Sprite;
    _button = GetComponent<ui::Button>();
    if (!_button)
    {
        log::Warn("VolumeMuter on \"{}\" has no Button to listen to", GetGameObject().Name());
        return;
    }
    // The listener holds a handle instead of a bare `this`, so a click after the component is gone
    // does nothing.
    _button->OnClick.AddListener(
        [self = Handle<VolumeMuter>(this)]
        {
            if (self)
                self->ToggleMute();
        });
}

void VolumeMuter::OnEnable()
{
    if (SaveManager* save = SaveManager::Instance())
        ShowState(StoredMute(*save, Type));
}

void VolumeMuter::ShowState(bool muted)
{
    if (Image)
        Image->Sprite = muted ? MuteSprite : _normalSprite;
}

void VolumeMuter::ToggleMute()
{
    SaveManager* save = SaveManager::Instance();
    if (!save)
        return;
    const bool muted = !StoredMute(*save, Type);
    StoreMute(*save, Type, muted);
    ShowState(muted);
    if (SoundManager* sound = SoundManager::Instance())
    {
        if (Type == VolumeType::Sfx)
            sound->SetSfx(!muted);
        else
            sound->SetMusic(!muted);
    }
    gm::AudioMixer& mixer = AudioMixer ? *AudioMixer : AudioSystem::Get().Mixer();
    // Muting leaves the stored volume alone, so unmuting restores it: 0.6, then 0, then 0.6.
    AudioMixerExtension::SetVolume(mixer, MixerParameter(Type), muted ? 0.0f : StoredVolume(*save, Type));
    save->Save();
}
} // namespace gm
