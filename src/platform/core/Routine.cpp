#include "platform/core/Routine.h"

#include "platform/Log.h"
#include "platform/core/Component.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <array>
#include <exception>
#include <new>

namespace gm
{
namespace
{
// Coroutine frames are recycled by size class: a steady game starts and ends the same
// routines over and over, and this keeps that off the heap. When a class runs dry it gets a
// block of as many frames as it already has, so a count of live routines that keeps setting
// new highs (one per live hit effect, say) costs a few allocations rather than one each.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 16;

struct FreeNode
{
    FreeNode* next;
};

struct SizeClass
{
    FreeNode* free = nullptr;
    std::size_t made = 0;   // frames carved so far
    void* blocks = nullptr; // newest block; each block's first granule points at the one before
};

std::array<SizeClass, kClasses>& Classes()
{
    static std::array<SizeClass, kClasses> classes{};
    return classes;
}

std::size_t ClassOf(std::size_t size)
{
    return (size + kGranule - 1) / kGranule;
}

void Refill(SizeClass& sc, std::size_t frameBytes)
{
    const std::size_t count = std::max<std::size_t>(1, sc.made);
    auto* block = static_cast<unsigned char*>(::operator new(kGranule + count * frameBytes));
    *reinterpret_cast<void**>(block) = sc.blocks;
    sc.blocks = block;
    for (std::size_t i = count; i > 0; --i)
    {
        auto* n = reinterpret_cast<FreeNode*>(block + kGranule + (i - 1) * frameBytes);
        n->next = sc.free;
        sc.free = n;
    }
    sc.made += count;
}
} // namespace

void* Routine::promise_type::operator new(std::size_t size)
{
    const std::size_t c = ClassOf(size);
    if (c < kClasses)
    {
        SizeClass& sc = Classes()[c];
        if (!sc.free)
            Refill(sc, c * kGranule);
        FreeNode* n = sc.free;
        sc.free = n->next;
        return n;
    }
    return ::operator new(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size)
{
    const std::size_t c = ClassOf(size);
    if (c < kClasses)
    {
        auto* n = static_cast<FreeNode*>(p);
        SizeClass& sc = Classes()[c];
        n->next = sc.free;
        sc.free = n;
        return;
    }
    ::operator delete(p);
}

void Routine::promise_type::unhandled_exception()
{
    try
    {
        throw;
    }
    catch (const std::exception& e)
    {
        log::Error("A routine ended with an error: {}", e.what());
    }
    catch (...)
    {
        log::Error("A routine ended with an unknown error");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other)
    {
        if (_handle)
            _handle.destroy();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine()
{
    if (_handle)
        _handle.destroy();
}

void Routine::await_suspend(Handle parent) noexcept
{
    // The child stays owned by this awaiter (it lives in the parent's frame) and runs at once:
    // the scheduler resumes it as soon as the parent has suspended.
    auto& child = _handle.promise();
    child.root = parent.promise().root;
    child.continuation = parent;
    child.root->leaf = _handle;
    child.root->handOff = true;
}

RoutineScheduler::~RoutineScheduler()
{
    for (Entry& e : _entries)
        if (!e.dead && e.root)
            e.root.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, const Time& time)
{
    if (!routine.Valid())
        return {};
    // Dead entries wait for the end of ResumeDue; outside a resume, drop them before the list
    // would have to grow.
    if (_needsCompact && _resumeDepth == 0 && _entries.size() == _entries.capacity())
        Compact();
    Routine::Handle h = routine.Release();
    h.promise().leaf = h;
    _entries.push_back(
        Entry{_nextId++, h, &owner, 0.0, time.FrameCount(), 0.0f, 0.0f, WaitKind::None, false, false});
    ++owner._routineCount;
    const uint64_t id = _entries.back().id;
    const std::size_t index = _entries.size() - 1;
    Step(index, time);
    const Entry* e = index < _entries.size() && _entries[index].id == id ? &_entries[index] : Find(id);
    return e && !e->dead ? RoutineHandle{id} : RoutineHandle{};
}

void RoutineScheduler::Step(std::size_t index, const Time& time)
{
    Routine::Handle root = _entries[index].root;
    const uint64_t id = _entries[index].id;
    auto& promise = root.promise();
    promise.wait = WaitKind::None;
    _entries[index].running = true;
    ++_resumeDepth;
    // A routine that awaits another, or one that ends back into its caller, suspends with a
    // hand-off: the step goes on in the routine it handed to, until one truly waits or ends.
    do
    {
        promise.handOff = false;
        promise.leaf.resume();
    } while (promise.handOff);
    --_resumeDepth;

    // The step may have started routines (growing the vector) or stopped this one. Entries are
    // only dropped outside a resume, so the one stepped is almost always still at `index`.
    Entry* e = index < _entries.size() && _entries[index].id == id ? &_entries[index] : Find(id);
    e->running = false;
    if (e->dead || root.done() || promise.wait == WaitKind::None)
    {
        Kill(*e);
        return;
    }
    e->wait = promise.wait;
    e->suspendFrame = time.FrameCount();
    e->wakeTime = time.NowPrecise() + static_cast<double>(promise.waitSeconds);
    e->unscaledCounted = 0.0f;
    e->unscaledTarget = promise.waitSeconds;
}

void RoutineScheduler::Kill(Entry& e)
{
    if (!e.dead && e.owner)
        --e.owner->_routineCount;
    if (e.running)
    {
        // Destroying a frame that is executing would pull the floor out from under it;
        // Step finishes the job when the routine next suspends.
        e.dead = true;
        return;
    }
    if (e.root)
        e.root.destroy();
    e.root = {};
    e.dead = true;
    // Dead entries are dropped once a frame (ResumeDue), not on every stop: a stop then costs
    // a search by id instead of a pass over every routine.
    _needsCompact = true;
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    if (Entry* e = Find(handle.id); e && !e->dead)
        Kill(*e);
}

void RoutineScheduler::StopAll(const Component& owner)
{
    // Newest first: a component's routines are usually its latest ones, and the search ends
    // with its last one.
    for (std::size_t i = _entries.size(); i > 0 && owner._routineCount > 0; --i)
        if (Entry& e = _entries[i - 1]; e.owner == &owner && !e.dead)
            Kill(e);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const
{
    const Entry* e = Find(handle.id);
    return e && !e->dead;
}

void RoutineScheduler::ResumeDue(const Time& time)
{
    const uint64_t frame = time.FrameCount();
    const std::size_t count = _entries.size();
    ++_resumeDepth;
    for (std::size_t i = 0; i < count && i < _entries.size(); ++i)
    {
        Entry& e = _entries[i];
        if (e.dead || e.running || frame <= e.suspendFrame)
            continue;
        // Frame times are floats: a wait due within a microsecond counts as due.
        if (e.wait == WaitKind::Seconds && time.NowPrecise() + 1e-6 < e.wakeTime)
            continue;
        if (e.wait == WaitKind::UnscaledFrames)
        {
            // Counted here, once a frame, in the order and float steps the routine's own loop
            // would use.
            e.unscaledCounted += time.UnscaledDeltaTime();
            if (e.unscaledCounted < e.unscaledTarget)
                continue;
        }
        Step(i, time);
    }
    --_resumeDepth;
    if (_resumeDepth == 0 && _needsCompact)
        Compact();
}

std::size_t RoutineScheduler::Count() const
{
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.dead; }));
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id)
{
    auto it = std::lower_bound(_entries.begin(), _entries.end(), id,
                               [](const Entry& e, uint64_t v) { return e.id < v; });
    return it != _entries.end() && it->id == id ? &*it : nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const
{
    return const_cast<RoutineScheduler*>(this)->Find(id);
}

void RoutineScheduler::Compact()
{
    std::erase_if(_entries, [](const Entry& e) { return e.dead && !e.running; });
    _needsCompact = false;
}
} // namespace gm
