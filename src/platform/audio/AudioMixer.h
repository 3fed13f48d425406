#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gm
{
// A bus sources can be routed to. Its gain is its own volume parameter's (if it has one)
// times its parent's.
struct AudioMixerGroup
{
    std::string name;
    const AudioMixerGroup* parent = nullptr;
    std::string volumeParameter; // empty: no parameter of its own
};

// The game's mixer: groups "Master", "Music" (under Master, volume "VolumeBGM") and "SFX"
// (under Master, volume "VolumeSFX"), with the volumes exposed as parameters in decibels.
// 0 dB is unity; -80 dB and below is silence.
class AudioMixer
{
public:
    static constexpr float kSilenceDb = -80.0f;

    AudioMixer();

    // False (and nothing changes) for a name that is not exposed or a value that is not a number.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;

    const AudioMixerGroup* FindGroup(std::string_view name) const;
    // Linear gain of a group through its parents; 1 for no group.
    float GroupGain(const AudioMixerGroup* group) const;
    // Bumped by every change, so sources know to apply it.
    uint64_t Version() const { return _version; }

    static float DecibelsToGain(float decibels);

private:
    struct Parameter
    {
        std::string name;
        float value = 0.0f;
    };
    const Parameter* FindParameter(std::string_view name) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<Parameter> _parameters;
    uint64_t _version = 1;
};
} // namespace gm
