#pragma once

#include "platform/core/Component.h"

namespace gm
{
class AudioMixer;

// Pushes the player's saved audio settings into the sound manager (volumes, on/off
// switches) and into the mixer's "VolumeBGM" and "VolumeSFX" when its scene starts.
class VolumeLoader : public Component
{
public:
    // The game's mixer when empty.
    gm::AudioMixer* AudioMixer = nullptr;

    void Start() override;
};
} // namespace gm
