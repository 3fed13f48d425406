#pragma once

#include <string_view>

namespace gm
{
class AudioMixer;

// How a 0..1 volume of the settings drives a decibel parameter of the mixer.
namespace AudioMixerExtension
{
// volume × 80 − 60 dB, cut to silence (−80 dB) at −60 dB and below: 0 → −80, 0.25 → −40,
// 0.5 → −20, 0.75 → 0, 1 → +20.
float ToDecibels(float volume);
// Sets the exposed parameter `key` to ToDecibels(volume); false when the mixer has no such
// parameter.
bool SetVolume(AudioMixer& mixer, std::string_view key, float volume);
// Volumes come from the save file, which is outside input: anything outside 0..1 is clamped
// into it and a NaN is silence, so a damaged record can never drive the mixer to +300 dB.
float ClampVolume(float volume);
} // namespace AudioMixerExtension
} // namespace gm
