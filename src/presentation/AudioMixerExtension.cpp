/*
 * Converts a settings volume to decibels and writes it to a mixer parameter. SetVolume goes
 * through ToDecibels, which clamps first.
 */
#include "presentation/AudioMixerExtension.h"

#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace gm::AudioMixerExtension
{
float ClampVolume(float volume)
{
    // NaN needs its own test, since std::clamp would hand it straight back.
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float ToDecibels(float volume)
{
    const float decibels = ClampVolume(volume) * 80.0f - 60.0f;
    return decibels <= -60.0f ? AudioMixer::kSilenceDb : decibels;
}

bool SetVolume(AudioMixer& mixer, std::string_view key, float volume)
{
    return mixer.SetFloat(key, ToDecibels(volume));
}
} // namespace gm::AudioMixerExtension
