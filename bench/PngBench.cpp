// Encoding one 1920 × 1080 frame of the game scene as a PNG (what F12 and --screenshot pay
// once per picture), with the encoded size as a counter.
#include "platform/core/Engine.h"
#include "platform/frame/RenderPass.h"
#include "platform/render/PngWriter.h"
#include "platform/render/SoftwareRenderer.h"
#include "scenes/GameScene.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace
{
void BM_EncodeGameFrame(benchmark::State& state)
{
    gm::EngineConfig config;
    config.paths.dataDir = std::filesystem::temp_directory_path() / "gravemaw-bench";
    gm::Engine engine(config);
    gm::RegisterScenes(engine.Scenes());
    engine.Scenes().BuildNow(gm::kGameSceneName);
    // No glyph source here, so the HUD's text is missing; the world is the bulk of a frame.
    gm::SoftwareRenderer renderer(1920, 1080);
    gm::RenderPass pass;
    engine.GetInput().SetScreenSize(1920, 1080);
    for (int i = 0; i < 150; ++i)
        engine.Step(1.0f / 30.0f);
    pass.Render(engine, renderer);
    std::vector<uint8_t> png;
    for (auto _ : state)
    {
        gm::EncodePng(renderer.Target(), png);
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = static_cast<double>(png.size());
}
BENCHMARK(BM_EncodeGameFrame)->Unit(benchmark::kMillisecond);
} // namespace
