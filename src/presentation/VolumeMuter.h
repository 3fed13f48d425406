#pragma once

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"
#include "presentation/VolumeType.h"

namespace gm
{
class AudioMixer;
namespace ui
{
class Button;
class Image;
} // namespace ui

// The mute button of music or effects: a tap flips the saved mute flag, switches the sound
// manager's music or effects, sets the mixer parameter and writes the save. Needs a Button
// on its object; `Image` (its own Image when empty) shows MuteSprite while muted.
class VolumeMuter : public Component
{
public:
    // The game's mixer when empty.
    gm::AudioMixer* AudioMixer = nullptr;
    VolumeType Type = VolumeType::Bgm;
    gm::Sprite MuteSprite;
    Handle<ui::Image> Image;

    void Awake() override;
    void OnEnable() override;
    virtual void ToggleMute();

private:
    void ShowState(bool muted);

    Handle<ui::Button> _button;
    gm::Sprite _normalSprite;
};
} // namespace gm
