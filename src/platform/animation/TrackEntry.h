#pragma once

#include "platform/animation/Delegate.h"

namespace gm
{
struct AnimationData;
struct EventData;

// One animation playing (or waiting to play) on a track of an AnimationState.
//
// TrackTime is seconds of play since it started, already scaled by TimeScale; setting it
// (before the next update) starts the animation that far in, without raising the events it
// skips. The animation plays from AnimationStart to AnimationEnd (its duration by default).
// Complete is raised each time playback reaches the end: once for a one-shot, which then
// holds its last pose, and once per loop for a looping one. An entry stays valid while it
// plays and through the update in which it was replaced.
class TrackEntry
{
public:
    const AnimationData* Animation() const { return _animation; }
    int TrackIndex() const { return _track; }

    bool Loop = false;
    float TimeScale = 1.0f;
    float TrackTime = 0.0f;
    float AnimationStart = 0.0f;
    float AnimationEnd = 0.0f;
    // Seconds (of the entry before it on the track) before a queued entry starts.
    float Delay = 0.0f;

    Delegate<TrackEntry&> Start;
    Delegate<TrackEntry&> Complete;
    Delegate<TrackEntry&> End;
    Delegate<TrackEntry&, const EventData&> Event;

    // Where in the animation playback is now.
    float AnimationTime() const;
    // Seconds of one pass.
    float PassLength() const;
    // A one-shot has reached its end (a looping entry never is).
    bool IsComplete() const { return !Loop && TrackTime >= PassLength(); }

private:
    friend class AnimationState;
    void Reset(const AnimationData* animation, int track, bool loop);

    const AnimationData* _animation = nullptr;
    int _track = 0;
    bool _started = false;
    bool _ended = false;
    TrackEntry* _next = nullptr;
};
} // namespace gm
