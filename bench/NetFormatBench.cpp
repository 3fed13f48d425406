// The HUD's per-frame texts: a distance, a timer and a grouped count written into reused
// buffers, with the heap allocations they make once the buffers have grown.
#include "AllocationCounter.h"
#include "platform/format/NetFormat.h"

#include <benchmark/benchmark.h>
#include <string>

namespace
{
void BM_HudTexts(benchmark::State& state)
{
    std::string distance, timer, total;
    float metres = 123.4f, seconds = 59.873f;
    gm::NetFormat::FormatTo(distance, "{0:0} m", 100000.0f);
    gm::NetFormat::ToStringTo(timer, 100000.0f, "0.000");
    gm::NetFormat::FormatTo(total, "Distance traveled: {0:N2}m", 1e9f);
    const uint64_t before = gm::bench::AllocationCount();
    for (auto _ : state)
    {
        gm::NetFormat::FormatTo(distance, "{0:0} m", metres);
        gm::NetFormat::ToStringTo(timer, seconds, "0.000");
        gm::NetFormat::FormatTo(total, "Distance traveled: {0:N2}m", metres);
        benchmark::DoNotOptimize(distance.data());
        benchmark::DoNotOptimize(timer.data());
        benchmark::DoNotOptimize(total.data());
        metres += 0.37f;
        seconds -= 0.033f;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(gm::bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HudTexts);
} // namespace
