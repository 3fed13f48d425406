#pragma once

#include <cstdint>
#include <string_view>

namespace gm
{
class AudioClip;

// A playing instance of a clip; 0 is none. Ids are never reused.
using VoiceId = uint64_t;

enum class VoiceState
{
    Stopped, // finished, stopped, or never was
    Playing,
    Paused,
};

// Where sound goes: SDL_mixer on a device, or the null backend that only keeps time.
// Gains are linear (1 = as recorded). A voice that is not looping stops by itself at the
// end of its clip.
class IAudioBackend
{
public:
    virtual ~IAudioBackend() = default;

    virtual std::string_view Name() const = 0;
    virtual VoiceId Play(const AudioClip& clip, float gain, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual VoiceState State(VoiceId voice) const = 0;
    // Seconds into the clip.
    virtual double Position(VoiceId voice) const = 0;
    virtual void StopAll() = 0;
};
} // namespace gm
