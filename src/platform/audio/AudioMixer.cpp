/*
 * Keeps volumes as named decibel values and turns them into linear gains by walking up a group's
 * parent chain. The constructor builds the tree once, and a group refers to its volume by
 * parameter name, so each gain request looks the value up afresh. A version counter shows when a
 * stored value has really changed.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/Log.h"

#include <cmath>

namespace gm
{
AudioMixer::AudioMixer()
{
    // Parents are added before their children, since a child stores the pointer this returns. It
    // stays valid as _groups grows, because the vector moves the owning pointers and not the
    // groups.
    auto add = [&](std::string name, const AudioMixerGroup* parent, std::string parameter)
    {
        auto g = std::make_unique<AudioMixerGroup>();
        g->name = std::move(name);
        g->parent = parent;
        g->volumeParameter = std::move(parameter);
        if (!g->volumeParameter.empty())
            _parameters.push_back({g->volumeParameter, 0.0f});
        _groups.push_back(std::move(g));
        return _groups.back().get();
    };
    const AudioMixerGroup* master = add("Master", nullptr, "");
    add("Music", master, "VolumeBGM");
    add("SFX", master, "VolumeSFX");
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const
{
    for (const Parameter& p : _parameters)
        if (p.name == name)
            return &p;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels)
{
    auto* p = const_cast<Parameter*>(FindParameter(name));
    if (!p)
    {
        log::Warn("Audio mixer: no exposed parameter \"{}\"", name);
        return false;
    }
    if (!std::isfinite(decibels))
        return false;
    // Setting the same value again leaves the version alone, so sources have nothing to reapply.
    if (p->value != decibels)
    {
        p->value = decibels;
        ++_version;
    }
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const
{
    const Parameter* p = FindParameter(name);
    if (!p)
        return false;
    decibels = p->value;
    return true;
}

const AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const
{
    for (const auto& g : _groups)
        if (g->name == name)
            return g.get();
    return nullptr;
}

float AudioMixer::DecibelsToGain(float db)
{
    // -20 dB gives 0.1. The cut-off makes -80 dB exactly 0, where the formula would give 0.0001.
    return db <= kSilenceDb ? 0.0f : std::pow(10.0f, db / 20.0f);
}

float AudioMixer::GroupGain(const AudioMixerGroup* group) const
{
    float gain = 1.0f;
    for (const AudioMixerGroup* g = group; g; g = g->parent)
        if (!g->volumeParameter.empty())
            if (const Parameter* p = FindParameter(g->volumeParameter))
                gain *= DecibelsToGain(p->value);
    return gain;
}
} // namespace gm
