#pragma once

#include <benchmark/benchmark.h>
#include <functional>

namespace gm
{
class Engine;
}

namespace gm::bench
{
// Runs the benchmark's frames of `engine`'s active scene, `frame` seconds each, beside a bare
// Box2D mirror of its physics world stepped as often, its bodies going into each step as fast
// as the scene's did (see BareWorldMirror; an object added to the scene captures them). `topUp` runs before
// each frame, outside the timed part. Sets the counters every game-frame bench shares:
// allocs_per_frame, ratio (the frame against the bare steps), bare_us, ratio_with_moves (against
// the bare steps plus the bare world's teleports of the same scrolling static bodies), bodies,
// contacts and game_contacts.
void MeasureAgainstBare(benchmark::State& state, Engine& engine, float frame,
                        const std::function<void()>& topUp);
} // namespace gm::bench
