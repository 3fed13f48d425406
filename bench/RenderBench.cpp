// One frame of the game's drawing at 1920 × 1080 on the software (offscreen) renderer:
// 500 sprites through the render pass (collected, culled, sorted, drawn) and 50 texts through
// a canvas (laid out once, then drawn from the glyph atlas every frame).
//
// The benchmark executable does not link the SDL backends, so its glyphs come from a small
// atlas of its own instead of SDL_ttf: drawing cost is the same (a textured quad a glyph,
// looked up in a cache), rasterising the font is not part of a frame either way.
#include "AllocationCounter.h"
#include "platform/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/frame/RenderPass.h"
#include "platform/render/Camera.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/art/EnemyArt.h"
#include "scenes/art/WorldArt.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace
{
using namespace gm;

// Box glyphs of plausible widths in one atlas page per size.
class BenchGlyphs final : public IGlyphSource
{
public:
    const Glyph* GetGlyph(char32_t cp, int px, bool bold) override
    {
        auto key = std::make_tuple(cp, px, bold);
        if (auto it = _glyphs.find(key); it != _glyphs.end())
            return &it->second;
        Texture& page = Page(px);
        const int w = std::max(2, px * (cp == U'm' || cp == U'M' ? 7 : 5) / 10), h = std::max(2, px * 7 / 10);
        const int slot = static_cast<int>(_glyphs.size()) % 64;
        const int x = (slot % 8) * px, y = (slot / 8) * px;
        Image& img = page.MutablePixels();
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                img.At(x + i, y + j) = ((i + j) % 3 == 0) ? 0x00FFFFFFu : 0xFFFFFFFFu;
        page.MarkChanged();
        const auto size = static_cast<float>(page.Width());
        Glyph g;
        g.texture = &page;
        g.uvMin = {static_cast<float>(x) / size, static_cast<float>(y) / size};
        g.uvMax = {static_cast<float>(x + w) / size, static_cast<float>(y + h) / size};
        g.width = static_cast<float>(w);
        g.height = static_cast<float>(h);
        g.top = static_cast<float>(h);
        g.advance = cp == U' ' ? static_cast<float>(px) * 0.3f : static_cast<float>(w + px / 10);
        return &_glyphs.emplace(key, g).first->second;
    }
    FontMetrics Metrics(int px, bool) override { return FontMetrics::Estimate(static_cast<float>(px)); }

private:
    Texture& Page(int px)
    {
        auto& page = _pages[px];
        if (!page)
            page = std::make_unique<Texture>("bench-glyphs", Image(px * 8, px * 8, 0));
        return *page;
    }
    std::map<std::tuple<char32_t, int, bool>, Glyph> _glyphs;
    std::map<int, std::unique_ptr<Texture>> _pages;
};

void RenderFrame(benchmark::State& state, int workers)
{
    EngineConfig config;
    config.paths.dataDir = std::filesystem::temp_directory_path() / "gravemaw-bench";
    Engine engine(config);
    engine.GetInput().SetScreenSize(1920, 1080);
    Scene& scene = engine.ActiveScene();
    GameObject& camObject = scene.CreateObject("MainCamera");
    camObject.SetTag("MainCamera");
    camObject.AddComponent<Camera>().OrthographicSize = 9.0f;

    const Sprite sprites[] = {art::CoinSprite(),   art::HealthSprite(),      art::RocketSprite(),
                              art::WallSprite(),   art::SpikeSprite(),       art::WeaponPickupSprite(2),
                              art::BulletSprite(), art::LaserEmitterSprite()};
    Random random(42);
    for (int i = 0; i < 500; ++i)
    {
        GameObject& o = scene.CreateObject("Sprite");
        o.GetTransform().SetPosition(
            {random.Range(-16.0f, 16.0f), random.Range(-9.0f, 9.0f), random.Range(-1.0f, 1.0f)});
        o.GetTransform().SetEulerAngles({0.0f, 0.0f, random.Range(0.0f, 360.0f)});
        auto& r = o.AddComponent<SpriteRenderer>();
        r.Sprite = sprites[i % 8];
        r.SortingOrder = random.Range(0, 10);
    }
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    for (int i = 0; i < 50; ++i)
    {
        GameObject& o = scene.CreateObject("Text", &canvas);
        o.AddComponent<ui::RectTransform>().Place(
            {0.0f, 0.0f},
            {40.0f + static_cast<float>(i % 5) * 370.0f, 40.0f + static_cast<float>(i / 5) * 100.0f},
            {360.0f, 90.0f}, {0.0f, 0.0f});
        auto& t = o.AddComponent<ui::Text>();
        t.FontSize = 36.0f;
        t.SetText("Distance " + std::to_string(1000 + i * 37) + " m");
    }
    engine.Step(1.0f / 30.0f);

    BenchGlyphs glyphs;
    SoftwareRenderer renderer(1920, 1080, &glyphs);
    renderer.SetWorkers(workers);
    RenderPass pass;
    pass.Render(engine, renderer); // lays the texts out and fills the glyph cache
    const uint64_t allocations = bench::AllocationCount();
    for (auto _ : state)
    {
        pass.Render(engine, renderer);
        benchmark::DoNotOptimize(renderer.Target().pixels.data());
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::AllocationCount() - allocations) / static_cast<double>(state.iterations());
    state.counters["sprites"] = pass.RenderersDrawn();
    state.counters["draw_calls"] = renderer.DrawCallCount();
}
void BM_RenderFrame_500Sprites_50Texts_1080p(benchmark::State& state)
{
    RenderFrame(state, 1);
}
BENCHMARK(BM_RenderFrame_500Sprites_50Texts_1080p)->Unit(benchmark::kMillisecond);

// The same frame shared among worker threads by bands of rows (the same picture).
void BM_RenderFrame_500Sprites_50Texts_1080p_Workers(benchmark::State& state)
{
    RenderFrame(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_RenderFrame_500Sprites_50Texts_1080p_Workers)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
} // namespace
