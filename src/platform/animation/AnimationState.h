#pragma once

#include "platform/animation/Delegate.h"
#include "platform/animation/TrackEntry.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace gm
{
class Skeleton;
class SkeletonData;
struct EventData;

// Plays animations on numbered tracks; a higher track's bones are applied over a lower's.
// Update advances time and raises, for each entry, its own callbacks and then the state's:
// Start when it begins, Event for each event it passes (an event at the very end of a pass is
// raised as the pass completes), Complete at the end of each pass, End when it is replaced or
// cleared. Callbacks may set new animations; the entry they replace goes quiet at once.
class AnimationState
{
public:
    explicit AnimationState(const SkeletonData& data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    float TimeScale = 1.0f;
    Delegate<TrackEntry&> Start;
    Delegate<TrackEntry&> Complete;
    Delegate<TrackEntry&> End;
    Delegate<TrackEntry&, const EventData&> Event;

    // Replaces what the track plays (and what was queued on it). Null for an unknown name.
    TrackEntry* SetAnimation(int track, std::string_view animationName, bool loop);
    // Queues after the last entry of the track. A delay of 0 or less counts from the end of
    // that entry's pass (0: right at its end). Plays at once on an empty track after `delay`.
    TrackEntry* AddAnimation(int track, std::string_view animationName, bool loop, float delay);
    TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    void Update(float deltaSeconds);
    // Poses the skeleton: bones from their setup pose plus every track's animation at its
    // current time; slots with picture keys take them.
    void Apply(Skeleton& skeleton) const;

    static constexpr int kMaxTracks = 8;

private:
    // The animation of that name for a valid track, or nullptr (with a log line for a missing name).
    const AnimationData* FindForTrack(int track, std::string_view name) const;
    TrackEntry* NewEntry(const AnimationData& animation, int track, bool loop);
    void Dispose(TrackEntry* entry, bool raiseEnd);
    void Advance(int track, float delta);
    // Raises events and completions between two track times; false when the entry was replaced.
    bool Raise(int track, TrackEntry& entry, float from, float to);
    bool Still(int track, const TrackEntry& entry) const
    {
        return _tracks[static_cast<std::size_t>(track)] == &entry;
    }

    const SkeletonData* _data;
    std::array<TrackEntry*, kMaxTracks> _tracks{};
    std::vector<std::unique_ptr<TrackEntry>> _entries; // every entry made, live or free
    std::vector<TrackEntry*> _retired;                 // replaced this update; free after the next
    std::vector<TrackEntry*> _free;
};
} // namespace gm
