#pragma once

#include "platform/core/Coroutine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gm
{
class Component;
class Time;

enum class WaitKind : uint8_t
{
    None,
    Seconds,
    NextFrame,
    UnscaledFrames
};

// A timed routine: a coroutine that runs on a component and waits with
// `co_await WaitForSeconds(s)` (scaled game time), `co_await NextFrame()`, or
// `co_await OtherRoutine()` (runs the other one inline until it ends).
// Its frame comes from a recycling allocator, so routines and their waits cost no heap
// traffic once the game has warmed up.
class [[nodiscard]] Routine
{
public:
    struct promise_type
    {
        promise_type* root = this;
        co::handle<promise_type> leaf;         // innermost running routine (root only)
        co::handle<promise_type> continuation; // the routine that awaits this one
        // Root only: control passed to `leaf` (a routine awaited or one that ended into its
        // caller), which the scheduler resumes next, within the same step.
        bool handOff = false;
        WaitKind wait = WaitKind::None;
        float waitSeconds = 0.0f;

        Routine get_return_object()
        {
            return Routine(co::handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept
        {
            struct FinalAwaiter
            {
                bool await_ready() noexcept { return false; }
                void await_suspend(co::handle<promise_type> h) noexcept
                {
                    auto& p = h.promise();
                    if (p.continuation)
                    {
                        p.root->leaf = p.continuation;
                        p.root->handOff = true;
                    }
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() {}
        void unhandled_exception();

        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using Handle = co::handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(_handle); }
    // Hands the coroutine to its new owner (the scheduler).
    Handle Release()
    {
        Handle h = _handle;
        _handle = {};
        return h;
    }

    // Awaiting a routine runs it inside the awaiting one. Control passes back and forth through
    // the scheduler rather than by symmetric transfer, which needs tail calls that not every
    // target has (WebAssembly without its tail-call extension).
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

// A wait of so many seconds, which the scheduler counts the way `Kind` says.
template <WaitKind Kind> struct TimedWait
{
    explicit TimedWait(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept
    {
        auto* root = h.promise().root;
        root->wait = Kind;
        root->waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

// Resumes on the first frame at or after `seconds` of scaled game time have passed, and never
// in the frame that started the wait (so a wait of 0 resumes on the next frame).
struct WaitForSeconds : TimedWait<WaitKind::Seconds>
{
    using TimedWait::TimedWait;
};

// Resumes on the next frame, whatever the time scale.
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().root->wait = WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

// Resumes on the first frame, from the next one on, at which the unscaled frame times summed
// frame by frame (as floats, starting from 0) are no longer below `seconds`: what
// `for (float t = 0; t < seconds; t += UnscaledDeltaTime()) co_await NextFrame();` waits, to the
// bit, without waking the routine each frame to add one more frame time. A sound that plays on
// through a pause counts its length this way.
struct WaitForUnscaledFrames : TimedWait<WaitKind::UnscaledFrames>
{
    using TimedWait::TimedWait;
};

// Names one started routine. Empty when nothing was started.
struct RoutineHandle
{
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Runs the routines of one engine. Routines resume in the order they were started.
class RoutineScheduler
{
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait; an empty handle if it ended before waiting.
    RoutineHandle Start(Component& owner, Routine routine, const Time& time);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    void ResumeDue(const Time& time);
    std::size_t Count() const;

private:
    struct Entry
    {
        uint64_t id;
        Routine::Handle root;
        const Component* owner;
        double wakeTime;
        uint64_t suspendFrame;
        // UnscaledFrames: the frame times counted so far and the sum to reach.
        float unscaledCounted;
        float unscaledTarget;
        WaitKind wait;
        bool running;
        bool dead;
    };

    // Runs one step; afterwards records the wait or ends the routine.
    void Step(std::size_t index, const Time& time);
    Entry* Find(uint64_t id);
    const Entry* Find(uint64_t id) const;
    void Kill(Entry& entry);
    void Compact();

    std::vector<Entry> _entries; // sorted by id, since ids only grow
    uint64_t _nextId = 1;
    int _resumeDepth = 0;
    bool _needsCompact = false;
};
} // namespace gm
