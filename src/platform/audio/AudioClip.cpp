#include "platform/audio/AudioClip.h"

namespace gm
{
namespace
{
uint32_t NextClipId()
{
    static uint32_t next = 1;
    return next++;
}
} // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : _id(NextClipId()), _name(std::move(name)), _sampleRate(sampleRate > 0 ? sampleRate : 44100),
      _samples(std::move(samples))
{
}

float AudioClip::Length() const
{
    return static_cast<float>(static_cast<double>(_samples.size()) / static_cast<double>(_sampleRate));
}
} // namespace gm
