// One frame of the game scene with the hero, its camera and the HUD at work: the hero flying
// with the lift held, firing bursts, 50 of its bullets in flight, the HUD's texts changing
// every frame. Reported with the heap allocations per frame once warmed up (the goal is 0).
#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "player/Player.h"
#include "presentation/SoundManager.h"
#include "presentation/VfxManager.h"
#include "run/GameManager.h"
#include "run/LevelManager.h"
#include "scenes/GameScene.h"
#include "weapons/Weapon.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace
{
constexpr int kHeroBullets = 50;

int ActiveBullets(const gm::VfxManager& vfx)
{
    int n = 0;
    for (const auto& b : vfx.Projectiles())
        if (b && b->ActiveSelf())
            ++n;
    return n;
}

// Tops the hero's bullets up to kHeroBullets with extra shots of its own gun.
void KeepBulletsInFlight(gm::VfxManager& vfx, gm::Player& hero)
{
    const gm::Weapon* weapon = hero.CurrentWeapon();
    if (!weapon || !hero.BulletHolder || !hero.GunPoint)
        return;
    for (int n = ActiveBullets(vfx); n < kHeroBullets; ++n)
        vfx.SpawnBullet(weapon->Settings.BulletTemplate, &hero.BulletHolder->GetTransform(),
                        weapon->Settings.GunPointOffset, 1.0f, static_cast<float>(n % 9) * 4.0f - 16.0f,
                        &hero.GunPoint->GetTransform());
}

void BM_HeroFrame(benchmark::State& state)
{
    gm::EngineConfig config;
    config.paths.dataDir = std::filesystem::temp_directory_path() / "gravemaw-bench-hero";
    gm::Engine engine(config);
    gm::RegisterScenes(engine.Scenes());
    engine.Scenes().BuildNow(gm::kGameSceneName);
    for (int i = 0; i < 150; ++i) // past the countdown: the run is live
        engine.Step(1.0f / 30.0f);
    auto* game = gm::GameManager::Registered();
    auto* level = gm::LevelManager::Registered();
    auto* vfx = gm::VfxManager::Registered();
    auto* hero = dynamic_cast<gm::Player*>(level->CurrentPlayableCharacters.front().Get());
    if (!hero || !vfx)
    {
        state.SkipWithError("the game scene has no hero");
        return;
    }
    // Hold the lift from the next frame on, as a player would.
    gm::ScriptedInput hold;
    hold.Press(engine.GetTime().FrameCount() + 1, "Left");
    engine.GetInput().SetBackend(&hold);
    if (state.range(0) == 0)
        if (auto* sound = gm::SoundManager::Instance())
            sound->SetSfx(false);
    auto frame = [&]
    {
        // The infection must not end the run mid-measurement.
        game->TimeLeft = game->TotalSeconds;
        if (state.range(1) != 0)
            KeepBulletsInFlight(*vfx, *hero);
        engine.Step(1.0f / 30.0f);
    };
    // Holding fire isolates the hero, camera and HUD from the bullets they launch.
    if (state.range(2) == 0)
        if (gm::Weapon* weapon = hero->CurrentWeapon())
            weapon->Settings.AutoFireGapTime = 1e9f;
    for (int i = 0; i < 300; ++i) // warm up: pools and buffers reach their size
        frame();
    const uint64_t before = gm::bench::AllocationCount();
    for (auto _ : state)
        frame();
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(gm::bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
    state.counters["bullets"] = ActiveBullets(*vfx);
    state.counters["hero_y"] = hero->GetTransform().Position().y;
    state.counters["shots"] = hero->ShotsFired();
}
// Arguments: sound effects on (1) or off (0); 50 bullets kept in flight (1) or only the
// hero's own (0); the hero firing (1) or holding fire (0).
BENCHMARK(BM_HeroFrame)
    ->Args({1, 1, 1})
    ->Args({0, 1, 1})
    ->Args({0, 0, 1})
    ->Args({0, 0, 0})
    ->Unit(benchmark::kMicrosecond);
} // namespace

namespace
{
// The hero's feel in numbers, from the game scene's own tuning (one pass; the time column is
// meaningless): seconds from pressing the lift on the road to 2 units of height, seconds from
// releasing it at the top of the screen to landing, the height the glide still gains after the
// release, the metres of run covered from that release to the landing, and for a hop released
// 3 units up while climbing, the height gained after the release and the time to land.
void BM_HeroFeel(benchmark::State& state)
{
    for (auto _ : state)
    {
        gm::EngineConfig config;
        config.paths.dataDir = std::filesystem::temp_directory_path() / "gravemaw-bench-feel";
        gm::Engine engine(config);
        gm::RegisterScenes(engine.Scenes());
        engine.Scenes().BuildNow(gm::kGameSceneName);
        for (int i = 0; i < 150; ++i)
            engine.Step(1.0f / 30.0f);
        auto* level = gm::LevelManager::Registered();
        auto* hero = dynamic_cast<gm::Player*>(level->CurrentPlayableCharacters.front().Get());
        if (!hero)
        {
            state.SkipWithError("the game scene has no hero");
            return;
        }
        const float ground = hero->GetTransform().Position().y;
        gm::ScriptedInput input;
        engine.GetInput().SetBackend(&input);
        auto frame = [&] { return engine.GetTime().FrameCount(); };
        auto y = [&] { return hero->GetTransform().Position().y; };

        input.Press(frame() + 1, "Left");
        int frames = 0;
        for (; y() < ground + 2.0f && frames < 300; ++frames)
            engine.Step(1.0f / 30.0f);
        state.counters["lift_to_2u_s"] = static_cast<double>(frames) / 30.0;

        // Hold to the top, then let go.
        for (int i = 0; i < 90; ++i)
            engine.Step(1.0f / 30.0f);
        const float top = y();
        input.Release(frame() + 1, "Left");
        const float distance0 = level->DistanceTraveled;
        float highest = top;
        frames = 0;
        for (; (frames < 2 || !hero->IsGrounded()) && frames < 600; ++frames)
        {
            engine.Step(1.0f / 30.0f);
            highest = std::max(highest, y());
        }
        state.counters["top_y"] = top;
        state.counters["fall_from_top_s"] = static_cast<double>(frames) / 30.0;
        state.counters["glide_rise_u"] = highest - top;
        state.counters["glide_run_m"] = level->DistanceTraveled - distance0;

        // A hop: let go while still climbing, 3 units up; the glide carries the hero on.
        input.Press(frame() + 1, "Left");
        frames = 0;
        for (; y() < ground + 3.0f && frames < 300; ++frames)
            engine.Step(1.0f / 30.0f);
        input.Release(frame() + 1, "Left");
        const float released = y();
        highest = released;
        frames = 0;
        for (; (frames < 2 || !hero->IsGrounded()) && frames < 600; ++frames)
        {
            engine.Step(1.0f / 30.0f);
            highest = std::max(highest, y());
        }
        state.counters["hop_glide_rise_u"] = highest - released;
        state.counters["hop_release_to_land_s"] = static_cast<double>(frames) / 30.0;
        engine.GetInput().SetBackend(nullptr);
    }
}
BENCHMARK(BM_HeroFeel)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
