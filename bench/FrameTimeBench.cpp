// How even the frames of a long autoplay game are: 20,000 frames (some eleven minutes of play,
// with deaths, revives and retries) of the game's logic and physics, each timed on its own.
// Frames that load a scene are counted apart; the goal is that no other frame takes over 8 ms.
// Frames are timed on the wall clock, so a frame that waits on the disk shows it.
#include "BenchConfig.h"
#include "app/AutoPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "scenes/GameScene.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace
{
constexpr int kAutoplayFrames = 20000;
constexpr float kAutoplayFrame = 1.0f / 30.0f;

void BM_AutoplayFrameTimes(benchmark::State& state)
{
    std::vector<double> play;
    play.reserve(kAutoplayFrames);
    double loadingMax = 0.0;
    int loading = 0;
    for (auto _ : state)
    {
        gm::EngineConfig config = BenchConfig();
        config.seed = 5;
        gm::Engine engine(config);
        gm::RegisterScenes(engine.Scenes());
        // A retry builds the game scene again, perhaps where the last one stood in memory:
        // the builds are counted to tell those frames.
        int builds = 0;
        int buildsAtLastFrame = 0;
        engine.Scenes().Register(std::string(gm::kGameSceneName),
                                 [&builds](gm::Scene& scene)
                                 {
                                     ++builds;
                                     gm::BuildGameScene(scene);
                                 });
        engine.Scenes().BuildNow(gm::kGameSceneName);
        gm::app::AutoPlayer player;
        engine.GetInput().SetAssistBackend(&player);
        for (int i = 0; i < kAutoplayFrames; ++i)
        {
            const int buildsBefore = builds;
            const bool fresh = builds != buildsAtLastFrame;
            buildsAtLastFrame = builds;
            const auto t0 = std::chrono::steady_clock::now();
            engine.Step(kAutoplayFrame);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            // A frame that builds a scene, and the scene's first frame (its objects start and its
            // pools fill), are loading, not play.
            if (builds != buildsBefore || fresh)
            {
                ++loading;
                loadingMax = std::max(loadingMax, ms);
            }
            else
                play.push_back(ms);
        }
        engine.GetInput().SetAssistBackend(nullptr);
    }
    std::sort(play.begin(), play.end());
    auto at = [&](double q)
    {
        return play.empty() ? 0.0
                            : play[std::min(play.size() - 1,
                                            static_cast<size_t>(q * static_cast<double>(play.size())))];
    };
    state.counters["frames"] = static_cast<double>(play.size());
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["p999_ms"] = at(0.999);
    state.counters["longest_ms"] = play.empty() ? 0.0 : play.back();
    state.counters["over_8ms"] =
        static_cast<double>(play.end() - std::upper_bound(play.begin(), play.end(), 8.0));
    state.counters["loading_frames"] = loading;
    state.counters["longest_loading_ms"] = loadingMax;
}
BENCHMARK(BM_AutoplayFrameTimes)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
