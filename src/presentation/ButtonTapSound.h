#pragma once

#include "platform/core/Component.h"

namespace gm
{
class AudioClip;
namespace ui
{
class Button;
}

// Plays a sound on every tap of the Button on its object, paused run or not, so menus over
// a paused run still click.
class ButtonTapSound : public Component
{
public:
    const AudioClip* TapSound = nullptr;

    void Awake() override;

private:
    void PlayTap();

    Handle<ui::Button> _button;
};
} // namespace gm
