#pragma once

#include "platform/core/Component.h"

namespace gm
{
class AudioClip;

// Plays a sound each time its object is switched on (a panel appearing), paused run or not.
class OnEnableSound : public Component
{
public:
    const AudioClip* EnableSound = nullptr;

    void OnEnable() override;
};
} // namespace gm
