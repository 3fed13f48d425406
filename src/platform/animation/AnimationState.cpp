/*
 * Plays named animations on numbered tracks and poses a skeleton from them. A track holds its
 * current entry with the queued ones linked behind it. Update moves time on, raises the Start,
 * Event, Complete and End events and hands over to the queue; Apply then turns the entries' times
 * into bone and slot values and leaves the entries unchanged. Entries are recycled: a replaced one
 * waits in _retired until the next Update moves it to _free. Handlers can call back into this
 * class in mid-update, so Advance and Raise ask Still after the events they fire.
 */
#include "platform/animation/AnimationState.h"

#include "platform/Log.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonData.h"

#include <algorithm>
#include <cmath>

namespace gm
{
float TrackEntry::PassLength() const
{
    return std::max(0.0f, AnimationEnd - AnimationStart);
}

float TrackEntry::AnimationTime() const
{
    const float pass = PassLength();
    // Also keeps a zero divisor from fmod below. With a pass of 2, a TrackTime of 5 lies 1 into
    // the pass when looping and stays at its end, 2, when not.
    if (pass <= 0.0f)
        return AnimationStart;
    if (Loop)
        return AnimationStart + std::fmod(std::max(TrackTime, 0.0f), pass);
    return AnimationStart + std::clamp(TrackTime, 0.0f, pass);
}

void TrackEntry::Reset(const AnimationData* animation, int track, bool loop)
{
    _animation = animation;
    _track = track;
    _started = false;
    _ended = false;
    _next = nullptr;
    Loop = loop;
    TimeScale = 1.0f;
    TrackTime = 0.0f;
    AnimationStart = 0.0f;
    AnimationEnd = animation ? animation->duration : 0.0f;
    Delay = 0.0f;
    // Entries are reused, so handlers left over from the last use would otherwise hear the new
    // animation.
    Start.Clear();
    Complete.Clear();
    End.Clear();
    Event.Clear();
}

AnimationState::AnimationState(const SkeletonData& data) : _data(&data) {}

AnimationState::~AnimationState() = default;

TrackEntry* AnimationState::NewEntry(const AnimationData& animation, int track, bool loop)
{
    TrackEntry* e;
    if (!_free.empty())
    {
        e = _free.back();
        _free.pop_back();
    }
    else
    {
        // Each entry has its own allocation, so the raw pointers in tracks and queues stay valid
        // when this vector grows.
        _entries.push_back(std::make_unique<TrackEntry>());
        e = _entries.back().get();
    }
    e->Reset(&animation, track, loop);
    return e;
}

void AnimationState::Dispose(TrackEntry* entry, bool raiseEnd)
{
    while (entry)
    {
        TrackEntry* next = entry->_next;
        entry->_next = nullptr;
        if (raiseEnd && entry->_started && !entry->_ended)
        {
            // Set before the handlers run, so End goes out once for an entry even if a handler
            // leads back here.
            entry->_ended = true;
            entry->End.Invoke(*entry);
            End.Invoke(*entry);
        }
        // It must not go to _free yet: callers further up may still be using the entry, and a
        // SetAnimation from a handler could take it for a new animation at once.
        _retired.push_back(entry);
        entry = next;
        raiseEnd = false; // queued entries never started
    }
}

const AnimationData* AnimationState::FindForTrack(int track, std::string_view name) const
{
    if (track < 0 || track >= kMaxTracks)
        return nullptr;
    const AnimationData* animation = _data->FindAnimation(name);
    if (!animation)
        log::Warn("Skeleton \"{}\" has no animation \"{}\"", _data->name, name);
    return animation;
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop)
{
    const AnimationData* animation = FindForTrack(track, name);
    if (!animation)
        return nullptr;
    TrackEntry* old = _tracks[static_cast<std::size_t>(track)];
    TrackEntry* entry = NewEntry(*animation, track, loop);
    // The new entry is in place before Dispose raises End, so a handler that asks for the current
    // entry gets the new one. Dispose also drops whatever was queued behind the old one.
    _tracks[static_cast<std::size_t>(track)] = entry;
    Dispose(old, true);
    return entry;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay)
{
    const AnimationData* animation = FindForTrack(track, name);
    if (!animation)
        return nullptr;
    TrackEntry* last = _tracks[static_cast<std::size_t>(track)];
    TrackEntry* entry = NewEntry(*animation, track, loop);
    if (!last)
    {
        entry->Delay = std::max(delay, 0.0f);
        _tracks[static_cast<std::size_t>(track)] = entry;
        return entry;
    }
    while (last->_next)
        last = last->_next;
    // A positive delay counts from the start of the last entry, any other from the end of its
    // first pass: a pass of 2 at TimeScale 2 with delay -0.25 gives 2 / 2 - 0.25 = 0.75. TimeScale
    // is read now, so setting it later does not change this delay.
    entry->Delay =
        delay > 0.0f ? delay : std::max(0.0f, last->PassLength() / std::max(last->TimeScale, 1e-6f) + delay);
    last->_next = entry;
    return entry;
}

TrackEntry* AnimationState::GetCurrent(int track) const
{
    return track >= 0 && track < kMaxTracks ? _tracks[static_cast<std::size_t>(track)] : nullptr;
}

void AnimationState::ClearTrack(int track)
{
    if (track < 0 || track >= kMaxTracks)
        return;
    TrackEntry* old = _tracks[static_cast<std::size_t>(track)];
    _tracks[static_cast<std::size_t>(track)] = nullptr;
    Dispose(old, true);
}

void AnimationState::ClearTracks()
{
    for (int t = 0; t < kMaxTracks; ++t)
        ClearTrack(t);
}

bool AnimationState::Raise(int track, TrackEntry& e, float from, float to)
{
    const AnimationData& a = *e.Animation();
    const float pass = e.PassLength();
    // Events of one pass with times in [lo, hi) of the animation, plus those at exactly `hi`
    // when the pass ends there.
    auto events = [&](float lo, float hi, bool endsPass)
    {
        for (const EventData& ev : a.events)
        {
            // Leaving out the upper end makes an event exactly there wait for the next update,
            // whose range begins with it, so it does not fire twice.
            const bool inside = ev.Time >= lo && (ev.Time < hi || (endsPass && ev.Time <= hi));
            if (!inside)
                continue;
            e.Event.Invoke(e, ev);
            if (!Still(track, e))
                return false;
            Event.Invoke(e, ev);
            if (!Still(track, e))
                return false;
        }
        return true;
    };
    auto complete = [&]
    {
        e.Complete.Invoke(e);
        if (!Still(track, e))
            return false;
        Complete.Invoke(e);
        return Still(track, e);
    };

    if (pass <= 0.0f)
    {
        // An animation of no length completes on every update it plays.
        return events(e.AnimationStart, e.AnimationStart, true) && complete();
    }
    if (!e.Loop)
    {
        if (from >= pass)
            return true; // already complete, holding its last pose
        const bool ends = to >= pass;
        if (!events(e.AnimationStart + from, e.AnimationStart + std::min(to, pass), ends))
            return false;
        return !ends || complete();
    }
    // Truncation is the floor for the times at or after the start, and spares a call to floor.
    auto passIndex = [&](float t)
    {
        const float passes = t / pass;
        return passes >= 0.0f ? static_cast<long>(passes) : static_cast<long>(std::floor(passes));
    };
    const long first = passIndex(from);
    const long last = passIndex(to);
    // With a pass of 1, a step from 0.8 to 2.3 covers 0.8 to 1 and completes, covers 0 to 1 and
    // completes, then covers 0 up to 0.3.
    for (long p = first; p <= last; ++p)
    {
        const float lo = p == first ? from - static_cast<float>(p) * pass : 0.0f;
        const bool ends = p < last;
        const float hi = ends ? pass : to - static_cast<float>(p) * pass;
        if (!events(e.AnimationStart + lo, e.AnimationStart + hi, ends))
            return false;
        if (ends && !complete())
            return false;
    }
    return true;
}

void AnimationState::Advance(int track, float delta)
{
    TrackEntry* e = _tracks[static_cast<std::size_t>(track)];
    if (!e)
        return;
    if (!e->_started)
    {
        if (e->Delay > 0.0f)
        {
            e->Delay -= delta;
            if (e->Delay > 0.0f)
                return;
            // What the step has left after the delay is played at once: a delay of 0.1 and a step
            // of 0.25 leave 0.15, so start times do not drift with the frame rate.
            delta = -e->Delay;
            e->Delay = 0.0f;
        }
        e->_started = true;
        e->Start.Invoke(*e);
        if (!Still(track, *e))
            return;
        Start.Invoke(*e);
        if (!Still(track, *e))
            return;
    }
    const float from = e->TrackTime;
    const float to = from + delta * e->TimeScale;
    // Stored before the events go out, so handlers see the new time.
    e->TrackTime = to;
    if (!Raise(track, *e, from, to))
        return;

    // The next queued entry takes over once its delay has run on this one's time.
    if (TrackEntry* next = e->_next; next)
    {
        const float played = e->TrackTime / std::max(e->TimeScale, 1e-6f);
        if (played >= next->Delay)
        {
            const float carry = played - next->Delay;
            // Unlinked first, or Dispose would retire the entry that is about to play.
            e->_next = nullptr;
            next->Delay = 0.0f;
            _tracks[static_cast<std::size_t>(track)] = next;
            Dispose(e, true);
            // The overshoot goes to the new entry: 1.2 played against a delay of 1 carries 0.2.
            // Since this is a full Advance, one long step can run through several short entries.
            Advance(track, carry);
        }
    }
}

void AnimationState::Update(float deltaSeconds)
{
    // Entries replaced during the previous update are no longer anyone's.
    for (TrackEntry* r : _retired)
        _free.push_back(r);
    _retired.clear();
    // A negative step counts as 0 here; the entry's own TimeScale comes in later, in Advance.
    const float delta = std::max(0.0f, deltaSeconds * TimeScale);
    for (int t = 0; t < kMaxTracks; ++t)
        if (_tracks[static_cast<std::size_t>(t)])
            Advance(t, delta);
}

namespace
{
// Where `time` falls among a timeline's keys: on one key (before the first, after the last)
// or between two, `f` of the way from the first to the second.
struct Span
{
    const BoneTimeline::Key* a;
    const BoneTimeline::Key* b; // null when on `a`
    float f;
};

Span Find(const std::vector<BoneTimeline::Key>& k, float time)
{
    // Needs at least one key, and keys in order of time. The negated test puts a NaN time on the
    // first key; in the walk below it would run past the last one.
    if (!(time > k.front().time))
        return {&k.front(), nullptr, 0.0f};
    // With a single key one of these two tests must hold, so k[1] exists further down.
    if (time >= k.back().time)
        return {&k.back(), nullptr, 0.0f};
    // The first key after `time`: one past the front at the earliest, the last at the latest.
    // Timelines hold a handful of keys, so a forward walk beats halving.
    const BoneTimeline::Key* hi = &k[1];
    while (!(time < hi->time))
        ++hi;
    const BoneTimeline::Key* lo = hi - 1;
    const float span = hi->time - lo->time;
    return {lo, hi, span > 0.0f ? (time - lo->time) / span : 0.0f};
}

// One channel of the keys at `s`: a key's own value when on it, else the linear blend.
// Only the channels a timeline sets are worked out.
template <typename T> T Blend(const Span& s, T BoneTimeline::Key::*channel)
{
    const T& a = s.a->*channel;
    if (!s.b)
        return a;
    return a + (s.b->*channel - a) * s.f;
}
} // namespace

void AnimationState::Apply(Skeleton& skeleton) const
{
    skeleton.SetBonesToSetupPose();
    const SkeletonData& data = skeleton.Data();
    auto& bones = skeleton.Bones();
    // Values are set from the setup pose and not added to what a bone has, so where two tracks
    // drive the same channel of a bone, the higher track wins.
    for (const TrackEntry* e : _tracks)
    {
        // An entry still waiting out its delay poses nothing.
        if (!e || !e->_started || !e->Animation())
            continue;
        const float time = e->AnimationTime();
        for (const BoneTimeline& tl : e->Animation()->bones)
        {
            if (tl.bone < 0 || static_cast<std::size_t>(tl.bone) >= bones.size())
                continue;
            const Skeleton::SetupPose& setup = skeleton.Setup(static_cast<std::size_t>(tl.bone));
            Skeleton::Bone& b = bones[static_cast<std::size_t>(tl.bone)];
            if (tl.keys.empty())
            {
                // No keys: the channels take the key defaults (no turn, no move, unit scale).
                const BoneTimeline::Key k;
                if (tl.channels & BoneTimeline::kRotate)
                    b.rotation = setup.rotation + k.rotation;
                if (tl.channels & BoneTimeline::kTranslate)
                    b.position = setup.position + k.translation;
                if (tl.channels & BoneTimeline::kScale)
                    b.scale = setup.scale * k.scale;
                continue;
            }
            const Span s = Find(tl.keys, time);
            if (tl.channels & BoneTimeline::kRotate)
                b.rotation = setup.rotation + Blend(s, &BoneTimeline::Key::rotation);
            if (tl.channels & BoneTimeline::kTranslate)
                b.position = setup.position + Blend(s, &BoneTimeline::Key::translation);
            if (tl.channels & BoneTimeline::kScale)
                b.scale = setup.scale * Blend(s, &BoneTimeline::Key::scale);
        }
        for (const AttachmentTimeline& tl : e->Animation()->attachments)
        {
            if (tl.slot < 0 || static_cast<std::size_t>(tl.slot) >= data.slots.size() || tl.keys.empty())
                continue;
            // The slot's own attachment holds until the first key is reached. Keys must be in
            // order of time, since the last one that passes the test wins.
            const std::string* name = &data.slots[static_cast<std::size_t>(tl.slot)].attachment;
            for (const auto& key : tl.keys)
                if (key.time <= time)
                    name = &key.attachment;
            if (skeleton.Slots()[static_cast<std::size_t>(tl.slot)].attachmentName != *name)
                skeleton.SetAttachment(tl.slot, *name);
        }
    }
}
} // namespace gm
