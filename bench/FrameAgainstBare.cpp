/*
 * Times scene frames against a bare Box2D world that replays the same physics steps. Order matters
 * in each pass: topUp changes the scene, Sync copies it, the engine steps while the probe
 * captures, and only then does the bare world step. Totals become counters after the loop.
 */
#include "FrameAgainstBare.h"

#include "AllocationCounter.h"
#include "BareWorldMirror.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

#include <chrono>

namespace gm::bench
{
namespace
{
// Made after every object of the scene, so its step hook runs after theirs: what it sees is
// what the step starts with.
class MirrorCapture final : public Component
{
public:
    BareWorldMirror* mirror = nullptr;

private:
    void FixedUpdate() override
    {
        if (mirror)
            mirror->Capture();
    }
};
} // namespace

void MeasureAgainstBare(benchmark::State& state, Engine& engine, float frame,
                        const std::function<void()>& topUp)
{
    PhysicsWorld& world = PhysicsWorld::Of(engine.ActiveScene());
    BareWorldMirror bare(world, engine.GetTime().FixedDeltaTime());
    GameObject& probe = engine.ActiveScene().CreateObject("BareMirrorCapture");
    MirrorCapture& capture = probe.AddComponent<MirrorCapture>();
    capture.mirror = &bare;
    uint64_t allocations = 0;
    double ours = 0.0, theirs = 0.0, moves = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        topUp();
        bare.Sync(); // the same bodies as the frame starts with
        const float fixedBefore = engine.GetTime().FixedTime();
        // Reads must stay paired around the frame, since each one can flip call-stack tracing.
        const uint64_t before = AllocationCount();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        engine.Step(frame);
        const auto t1 = std::chrono::steady_clock::now();
        allocations += AllocationCount() - before;
        state.PauseTiming();
        // Captures run inside engine.Step, so their time is taken out here, before the next Sync
        // zeroes it.
        ours += std::chrono::duration<double>(t1 - t0).count() - bare.CaptureSeconds();
        theirs += bare.Step(StepsTaken(engine, fixedBefore));
        moves += bare.TeleportSeconds();
        state.ResumeTiming();
    }
    // The probe stays in the scene after the local mirror is destroyed, so its pointer is cleared
    // first.
    capture.mirror = nullptr;
    probe.SetActive(false);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    // Divides the sums rather than averaging per-frame ratios: 2 and 4 ms against 1 and 3 ms give
    // 6 / 4 = 1.5. Without bare time it reports -1.
    state.counters["ratio"] = theirs > 0.0 ? ours / theirs : -1.0;
    state.counters["bare_us"] = theirs / frames * 1e6;
    state.counters["ratio_with_moves"] = theirs + moves > 0.0 ? ours / (theirs + moves) : -1.0;
    state.counters["bodies"] = bare.BodyCount();
    state.counters["contacts"] = bare.ContactCount();
    state.counters["game_contacts"] = world.Box2D().GetContactCount();
}
} // namespace gm::bench
