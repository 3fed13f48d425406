#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gm
{
// A sound: mono float samples in [-1, 1] at a sample rate. Clips are immutable once made.
class AudioClip
{
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    uint32_t Id() const { return _id; }
    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    const std::vector<float>& Samples() const { return _samples; }
    // Seconds.
    float Length() const;

private:
    uint32_t _id;
    std::string _name;
    int _sampleRate;
    std::vector<float> _samples;
};
} // namespace gm
