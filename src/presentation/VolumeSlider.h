#pragma once

#include "platform/core/Component.h"
#include "presentation/VolumeType.h"

namespace gm
{
class AudioMixer;
namespace ui
{
class Slider;
}

// The volume slider (0..1) of music or effects. Needs a Slider on its object. Moving it
// stores the volume in the save record (written with the next save), gives it to the sound
// manager for sounds that start from now on, and sets the mixer parameter.
class VolumeSlider : public Component
{
public:
    // The game's mixer when empty.
    gm::AudioMixer* AudioMixer = nullptr;
    VolumeType Type = VolumeType::Bgm;

    void Awake() override;
    // Shows the stored volume (which raises the slider's value change when it differs).
    void OnEnable() override;
    virtual void OnVolumeChanged(float volume);

private:
    Handle<ui::Slider> _slider;
};
} // namespace gm
