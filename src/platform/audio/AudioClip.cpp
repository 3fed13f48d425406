/*
 * Holds sound samples that are either given at construction or made on the first call to Samples.
 * The _ready flag guards the handover: once it is set, the samples are read without the lock.
 */
#include "platform/audio/AudioClip.h"

#include "platform/Log.h"

namespace gm
{
namespace
{
uint32_t NextClipId()
{
    // Atomic, so clips made on different threads get different ids.
    static std::atomic<uint32_t> next = 1;
    return next++;
}
int ValidRate(int sampleRate)
{
    return sampleRate > 0 ? sampleRate : 44100;
}
} // namespace

// _frames is declared before _samples, so the size is read before the vector is moved from.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : _id(NextClipId()), _name(std::move(name)), _sampleRate(ValidRate(sampleRate)), _frames(samples.size()),
      _samples(std::move(samples))
{
    _ready.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, int sampleRate, std::size_t frames, Synthesis synthesise)
    : _id(NextClipId()), _name(std::move(name)), _sampleRate(ValidRate(sampleRate)), _frames(frames),
      _synthesise(std::move(synthesise))
{
    if (!_synthesise)
        _ready.store(true, std::memory_order_release);
}

const std::vector<float>& AudioClip::Samples() const
{
    if (_ready.load(std::memory_order_acquire))
        return _samples;
    std::lock_guard lock(_making);
    // Checked again because another thread may have finished while this one waited.
    if (!_ready.load(std::memory_order_relaxed))
    {
        _samples = _synthesise();
        // Frees whatever the function captured.
        _synthesise = nullptr;
        if (_samples.size() != _frames)
            log::Error("Sound \"{}\" came out {} samples long, not the {} declared", _name, _samples.size(),
                       _frames);
        _ready.store(true, std::memory_order_release);
    }
    return _samples;
}

float AudioClip::Length() const
{
    return static_cast<float>(static_cast<double>(_frames) / static_cast<double>(_sampleRate));
}
} // namespace gm
