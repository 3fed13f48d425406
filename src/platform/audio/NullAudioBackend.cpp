/*
 * Simulates voices by arithmetic on a clock, with no per-frame update. Each voice stores the
 * seconds played before it last resumed and the clock time of that resume, and its state and
 * position are worked out from these on demand. A voice that has run out counts as stopped at
 * once, though its record stays until Stop, StopAll or a Prune from a later Play. Changes to
 * pausing or looping must call Track, so that the prune time stays early enough.
 */
#include "platform/audio/NullAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace gm
{
NullAudioBackend::NullAudioBackend(std::function<double()> clock) : _clock(std::move(clock)) {}

double NullAudioBackend::Now() const
{
    if (_clock)
        return _clock();
    Engine* e = Engine::Active();
    // With no clock and no active engine time stands at 0, so voices do not advance.
    return e ? static_cast<double>(e->GetTime().UnscaledTime()) : 0.0;
}

double NullAudioBackend::Elapsed(const Voice& v) const
{
    // The clamp stops a clock that jumps back from taking away time already played.
    return v.paused ? v.played : v.played + std::max(0.0, Now() - v.resumedAt);
}

double NullAudioBackend::SafeUntil(const Voice& v)
{
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (v.loop)
        return kNever;
    if (v.paused)
        return v.played < v.length ? kNever : -kNever;
    // Well short of the exact end, so rounding can never make Finished true before it.
    constexpr double kMargin = 1e-6;
    // A voice of length 2 with 0.5 played, resumed at 10, gives just under 11.5.
    return v.resumedAt + (v.length - v.played) - kMargin;
}

NullAudioBackend::Voice* NullAudioBackend::Slot(VoiceId id)
{
    // The binary search needs ids in ascending order; Play appends growing ids and erasing keeps
    // the order.
    auto it = std::lower_bound(_voices.begin(), _voices.end(), id,
                               [](const Voice& v, VoiceId wanted) { return v.id < wanted; });
    return it != _voices.end() && it->id == id ? &*it : nullptr;
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId id)
{
    Voice* v = Slot(id);
    return v && !Finished(*v) ? v : nullptr;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId id) const
{
    return const_cast<NullAudioBackend*>(this)->Find(id);
}

void NullAudioBackend::Prune()
{
    // A pass over every voice only once one of them may have ended.
    if (_voices.empty() || Now() < _pruneAt)
        return;
    std::erase_if(_voices, [&](const Voice& v) { return Finished(v); });
    // Track can only lower the prune time, so it is reset and rebuilt from the survivors.
    _pruneAt = std::numeric_limits<double>::infinity();
    for (const Voice& v : _voices)
        Track(v);
}

void NullAudioBackend::StopAll()
{
    _voices.clear();
    _pruneAt = std::numeric_limits<double>::infinity();
}

VoiceId NullAudioBackend::Play(const AudioClip& clip, float gain, bool loop)
{
    Prune();
    Voice v;
    v.id = _next++;
    v.length = static_cast<double>(clip.Length());
    v.resumedAt = Now();
    // A zero-length clip never loops: it would never finish, and Position would take a remainder
    // by zero.
    v.loop = loop && v.length > 0.0;
    v.gain = gain;
    _voices.push_back(v);
    Track(v);
    return v.id;
}

void NullAudioBackend::Stop(VoiceId id)
{
    // Uses Slot rather than Find so that a finished voice is removed too.
    if (Voice* v = Slot(id))
        _voices.erase(_voices.begin() + (v - _voices.data()));
}

void NullAudioBackend::SetPaused(VoiceId id, bool paused)
{
    Voice* v = Find(id);
    if (!v || v->paused == paused)
        return;
    // Elapsed reads the paused flag, so it must run before the flag changes. Started at 10 and
    // paused at 12, played is 2; resumed at 20, the voice is 3 seconds in at 21.
    if (paused)
        v->played = Elapsed(*v);
    else
        v->resumedAt = Now();
    v->paused = paused;
    Track(*v);
}

void NullAudioBackend::SetGain(VoiceId id, float gain)
{
    if (Voice* v = Find(id))
        v->gain = gain;
}

void NullAudioBackend::SetLoop(VoiceId id, bool loop)
{
    Voice* v = Find(id);
    if (!v || v->loop == loop)
        return;
    if (!loop)
    {
        // Leaving a loop: the current pass plays to its end.
        const double e = Elapsed(*v);
        // Elapsed time is unwrapped: 5 seconds into a 2-second loop is 1 second into the pass,
        // leaving 1 to play. Without this the voice would count as finished at once.
        const double into = v->length > 0.0 ? std::fmod(e, v->length) : 0.0;
        v->played = into;
        v->resumedAt = Now();
        if (v->paused)
            v->played = into;
    }
    v->loop = loop && v->length > 0.0;
    // Must follow the new loop flag, which SafeUntil reads.
    Track(*v);
}

VoiceState NullAudioBackend::State(VoiceId id) const
{
    const Voice* v = Find(id);
    if (!v)
        return VoiceState::Stopped;
    return v->paused ? VoiceState::Paused : VoiceState::Playing;
}

double NullAudioBackend::Position(VoiceId id) const
{
    const Voice* v = Find(id);
    if (!v)
        return 0.0;
    const double e = Elapsed(*v);
    return v->loop ? std::fmod(e, v->length) : std::min(e, v->length);
}

float NullAudioBackend::Gain(VoiceId id) const
{
    const Voice* v = Find(id);
    return v ? v->gain : -1.0f;
}

int NullAudioBackend::LiveVoices() const
{
    return static_cast<int>(
        std::count_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return !Finished(v); }));
}
} // namespace gm
