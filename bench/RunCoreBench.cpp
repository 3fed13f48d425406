// The cost of one frame of the game scene, and of starting and resuming routines, with the
// heap allocations they make once warmed up.
#include "AllocationCounter.h"
#include "BenchConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "scenes/GameScene.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace
{
void BM_GameSceneFrame(benchmark::State& state)
{
    gm::Engine engine(BenchConfig());
    gm::RegisterScenes(engine.Scenes());
    engine.Scenes().BuildNow(gm::kGameSceneName);
    for (int i = 0; i < 150; ++i) // past the countdown: the run is live
        engine.Step(1.0f / 30.0f);
    const uint64_t before = gm::bench::AllocationCount();
    for (auto _ : state)
        engine.Step(1.0f / 30.0f);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(gm::bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GameSceneFrame);

class Waiter : public gm::Component
{
public:
    gm::Routine Loop()
    {
        while (true)
            co_await gm::WaitForSeconds(0.01f);
    }
    gm::Routine Once() { co_await gm::NextFrame(); }
};

// 1,000 routines each waiting 0.01 s: one frame resumes them all once.
void BM_Resume1000Routines(benchmark::State& state)
{
    gm::Engine engine(BenchConfig());
    auto& waiter = engine.ActiveScene().CreateObject("w").AddComponent<Waiter>();
    for (int i = 0; i < 1000; ++i)
        waiter.StartRoutine(waiter.Loop());
    for (int i = 0; i < 10; ++i)
        engine.Step(1.0f / 30.0f);
    const uint64_t before = gm::bench::AllocationCount();
    for (auto _ : state)
        engine.Step(1.0f / 30.0f);
    const double waits = static_cast<double>(state.iterations()) * 1000.0;
    state.counters["allocs_per_wait"] =
        benchmark::Counter(static_cast<double>(gm::bench::AllocationCount() - before) / waits);
    state.SetItemsProcessed(static_cast<int64_t>(waits));
}
BENCHMARK(BM_Resume1000Routines);

// Starting 1,000 short routines and running them out; frames are recycled after the first round.
void BM_Start1000Routines(benchmark::State& state)
{
    gm::Engine engine(BenchConfig());
    auto& waiter = engine.ActiveScene().CreateObject("w").AddComponent<Waiter>();
    auto round = [&]
    {
        for (int i = 0; i < 1000; ++i)
            waiter.StartRoutine(waiter.Once());
        engine.Step(1.0f / 30.0f);
    };
    round();
    const uint64_t before = gm::bench::AllocationCount();
    for (auto _ : state)
        round();
    state.counters["allocs_per_start"] =
        benchmark::Counter(static_cast<double>(gm::bench::AllocationCount() - before) /
                           (static_cast<double>(state.iterations()) * 1000.0));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 1000);
}
BENCHMARK(BM_Start1000Routines);
} // namespace
