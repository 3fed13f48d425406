#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <execinfo.h>
#include <fcntl.h>
#include <new>
#include <unistd.h>

namespace
{
std::atomic<uint64_t> g_allocations{0};

// Tracing (off unless GM_ALLOC_TRACE names a file): the benches read the count just before
// and just after each measured frame, so every read flips tracing and each allocation made
// inside a frame has its call stack written to the file, for scripts/alloc_trace_summary.py.
bool g_tracing = false;
int g_traceFile = -1;
thread_local bool t_inTrace = false;

void Trace()
{
    if (!g_tracing || t_inTrace)
        return;
    t_inTrace = true;
    void* frames[40];
    const int n = backtrace(frames, 40);
    static constexpr char kMark[] = "=====\n";
    if (write(g_traceFile, kMark, sizeof kMark - 1) > 0)
        backtrace_symbols_fd(frames, n, g_traceFile);
    t_inTrace = false;
}

void ToggleTrace()
{
    static const char* const path = std::getenv("GM_ALLOC_TRACE");
    if (!path || !*path)
        return;
    if (g_traceFile < 0)
    {
        // The first backtrace loads the unwinder; let that happen outside a frame.
        void* warm[2];
        t_inTrace = true;
        backtrace(warm, 2);
        t_inTrace = false;
        g_traceFile = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (g_traceFile < 0)
            return;
    }
    g_tracing = !g_tracing;
}

void* Allocate(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Trace();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Trace();
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a))
        return p;
    throw std::bad_alloc();
}
} // namespace

uint64_t gm::bench::AllocationCount()
{
    ToggleTrace();
    return g_allocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a)
{
    return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a)
{
    return AllocateAligned(size, a);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
