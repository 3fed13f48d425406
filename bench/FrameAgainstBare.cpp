#include "FrameAgainstBare.h"

#include "AllocationCounter.h"
#include "BareWorldMirror.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

#include <chrono>

namespace gm::bench
{
void MeasureAgainstBare(benchmark::State& state, Engine& engine, float frame,
                        const std::function<void()>& topUp)
{
    PhysicsWorld& world = PhysicsWorld::Of(engine.ActiveScene());
    BareWorldMirror bare(world, engine.GetTime().FixedDeltaTime());
    uint64_t allocations = 0;
    double ours = 0.0, theirs = 0.0, moves = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        topUp();
        bare.Sync(); // the same bodies as the frame starts with
        const float fixedBefore = engine.GetTime().FixedTime();
        const uint64_t before = AllocationCount();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        engine.Step(frame);
        const auto t1 = std::chrono::steady_clock::now();
        allocations += AllocationCount() - before;
        state.PauseTiming();
        ours += std::chrono::duration<double>(t1 - t0).count();
        const int steps = StepsTaken(engine, fixedBefore);
        bare.TakeVelocities(steps);
        theirs += bare.Step(steps);
        moves += bare.StaticMoveSeconds();
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    state.counters["ratio"] = theirs > 0.0 ? ours / theirs : -1.0;
    state.counters["bare_us"] = theirs / frames * 1e6;
    state.counters["ratio_with_moves"] = theirs + moves > 0.0 ? ours / (theirs + moves) : -1.0;
    state.counters["bodies"] = bare.BodyCount();
    state.counters["contacts"] = bare.ContactCount();
    state.counters["game_contacts"] = world.Box2D().GetContactCount();
}
} // namespace gm::bench
