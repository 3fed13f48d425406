#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace gm
{
// A sound: mono float samples in [-1, 1] at a sample rate. Clips are immutable once made.
// A clip may be declared before its samples exist: its length is known up front, and the
// samples are synthesised the first time anything needs them (or earlier, by the asset
// baker), so a run that never hears a sound never pays for it.
class AudioClip
{
public:
    using Synthesis = std::function<std::vector<float>()>;

    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // `frames` must be the number of samples `synthesise` will return.
    AudioClip(std::string name, int sampleRate, std::size_t frames, Synthesis synthesise);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    uint32_t Id() const { return _id; }
    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    // Synthesises them first if they are not made yet; safe from any thread.
    const std::vector<float>& Samples() const;
    bool Ready() const { return _ready.load(std::memory_order_acquire); }
    std::size_t Frames() const { return _frames; }
    // Seconds; known without the samples.
    float Length() const;

private:
    uint32_t _id;
    std::string _name;
    int _sampleRate;
    std::size_t _frames;
    mutable std::mutex _making;
    mutable std::atomic<bool> _ready{false};
    mutable Synthesis _synthesise;
    mutable std::vector<float> _samples;
};
} // namespace gm
