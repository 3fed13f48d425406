#pragma once

#include "platform/audio/IAudioBackend.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace gm
{
// The backend of headless runs and tests: nothing is heard, but every voice keeps time, so
// a one-shot ends after its clip's length, a loop wraps, and a pause holds the position.
// Time is read from `clock` (seconds); by default the active engine's unscaled time, since
// sound, like a real device, does not stop when the game's time scale does.
class NullAudioBackend final : public IAudioBackend
{
public:
    explicit NullAudioBackend(std::function<double()> clock = {});

    std::string_view Name() const override { return "null"; }
    VoiceId Play(const AudioClip& clip, float gain, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetLoop(VoiceId voice, bool loop) override;
    VoiceState State(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void StopAll() override;

    // For tests: the gain a voice plays at, or -1 when it does not play.
    float Gain(VoiceId voice) const;
    // Voices still playing or paused.
    int LiveVoices() const;

private:
    struct Voice
    {
        VoiceId id = 0;
        double length = 0.0;
        double played = 0.0;    // seconds played before `resumedAt`
        double resumedAt = 0.0; // clock when it last started running
        bool paused = false;
        bool loop = false;
        float gain = 1.0f;
    };
    double Now() const;
    // Elapsed seconds of play, unwrapped.
    double Elapsed(const Voice& v) const;
    bool Finished(const Voice& v) const { return !v.loop && Elapsed(v) >= v.length; }
    // The clock time before which the voice cannot have finished (infinite for a loop or a
    // paused voice that still has some clip left).
    static double SafeUntil(const Voice& v);
    void Track(const Voice& v) { _pruneAt = std::min(_pruneAt, SafeUntil(v)); }
    // The voice with this id, finished or not.
    Voice* Slot(VoiceId id);
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void Prune();

    std::function<double()> _clock;
    std::vector<Voice> _voices; // ordered by id, since ids only grow
    // No voice can have finished before this clock time, so a Play before it need not prune.
    double _pruneAt = std::numeric_limits<double>::infinity();
    VoiceId _next = 1;
};
} // namespace gm
