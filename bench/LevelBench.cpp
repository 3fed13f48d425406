// A frame of the game scene 1,000 m into the level, with every spawner of that stretch running,
// 30 zombies and 50 of the hero's bullets alive, against the same scene with nothing spawned.
// Both report the heap allocations per frame once warmed up (the goal is 0: the pools are
// filled before the run starts, so a spawn allocates nothing).
#include "AllocationCounter.h"
#include "enemies/Enemy.h"
#include "enemies/Zombie.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "player/Player.h"
#include "presentation/VfxManager.h"
#include "run/GameManager.h"
#include "run/LevelManager.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/GameScene.h"
#include "scenes/Tuning.h"
#include "weapons/Weapon.h"
#include "world/Spawner.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <vector>

namespace
{
constexpr float kLevelFrame = 1.0f / 30.0f;
constexpr int kEnemies = 30;
constexpr int kLevelBullets = 50;

gm::EngineConfig LevelBenchConfig()
{
    gm::EngineConfig config;
    config.paths.dataDir = std::filesystem::temp_directory_path() / "gravemaw-bench";
    config.seed = 12;
    return config;
}

// The game scene with the run under way at 1,000 m and a hero that cannot die, so the frame
// measured stays the same kind of frame.
struct LevelAt1000
{
    LevelAt1000(bool spawning, bool sounds, bool crowd = true)
    {
        gm::RegisterScenes(engine.Scenes());
        engine.Scenes().BuildNow(gm::kGameSceneName);
        for (int i = 0; i < 130; ++i) // past the countdown: the run is live
            engine.Step(kLevelFrame);
        game = gm::GameManager::Registered();
        level = gm::LevelManager::Registered();
        level->DistanceTraveled = 1000.0f;
        level->SetSpeed(level->MaximumSpeed);
        hero = dynamic_cast<gm::Player*>(game->SingletonPlayer.Get());
        if (hero)
            hero->ApplyInvincibleBoost(1, 1.0e6f);
        if (!spawning)
            for (gm::Component* c : engine.AllComponents())
                if (auto* s = dynamic_cast<gm::Spawner*>(c))
                    s->Spawning = false;
        if (spawning && crowd)
            MakeCrowd();
        // The sound manager makes a new object for every effect it plays; without the clips
        // the rest of the frame can be seen on its own.
        if (!sounds)
            for (gm::Component* c : engine.AllComponents())
                if (auto* z = dynamic_cast<gm::Zombie*>(c))
                {
                    z->HitSound = z->DeathSound = z->LaserHitSound = nullptr;
                    z->MoanSounds.clear();
                }
        for (int i = 0; i < 300; ++i) // the waves of 1,000 m take over, effect pools warm up
        {
            TopUp();
            engine.Step(kLevelFrame);
        }
    }

    // Zombies for the crowd, made now like any pool's copies: they stand in the view and
    // take the bullets without dying.
    void MakeCrowd()
    {
        for (int i = 0; i < kEnemies; ++i)
        {
            const gm::Template& t = i % 2 ? gm::BlueZombieTemplate() : gm::GreenZombieTemplate();
            gm::GameObject& z = engine.ActiveScene().Instantiate(t);
            if (auto* e = z.GetComponent<gm::Enemy>())
            {
                e->TotalHealth = 1.0e9f;
                e->IsAttacker = false;
            }
            z.SetActive(false);
            crowd.emplace_back(z);
        }
    }

    // Outside the timed frame: the infection timer full (the run must not end), the crowd back
    // in view, the bullets back to 50.
    void TopUp()
    {
        game->TimeLeft = game->TotalSeconds;
        for (std::size_t i = 0; i < crowd.size(); ++i)
            if (gm::GameObject* z = crowd[i].Get())
            {
                const float x = -6.0f + static_cast<float>(i) * 0.8f;
                if (!z->ActiveSelf() || z->GetTransform().Position().x < -12.0f)
                {
                    z->GetTransform().SetPosition(gm::Vec3(x, gm::tuning::kGroundY, 0.0f));
                    z->SetActive(true);
                }
            }
        if (crowd.empty() || !hero || !hero->CurrentWeapon() || !hero->GunPoint)
            return;
        gm::VfxManager* vfx = gm::VfxManager::Registered();
        const gm::WeaponSettings& w = hero->CurrentWeapon()->Settings;
        int alive = 0;
        for (const auto& b : vfx->Projectiles())
            alive += b && b->ActiveInHierarchy();
        for (int i = alive; i < kLevelBullets; ++i)
            vfx->SpawnBullet(w.BulletTemplate, &hero->GunPoint->GetTransform(), w.GunPointOffset, 1.0f,
                             static_cast<float>(i % 9) * 4.0f - 16.0f, nullptr);
    }

    gm::Engine engine{LevelBenchConfig()};
    gm::GameManager* game = nullptr;
    gm::LevelManager* level = nullptr;
    gm::Player* hero = nullptr;
    std::vector<gm::Handle<gm::GameObject>> crowd;
};

void RunFrames(benchmark::State& state, bool spawning, bool sounds = true, bool crowd = true)
{
    LevelAt1000 scene(spawning, sounds, crowd);
    uint64_t allocations = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        scene.TopUp();
        const uint64_t before = gm::bench::AllocationCount();
        state.ResumeTiming();
        scene.engine.Step(kLevelFrame);
        allocations += gm::bench::AllocationCount() - before;
    }
    int enemies = 0, bullets = 0;
    for (gm::Component* c : scene.engine.AllComponents())
        if (auto* e = dynamic_cast<gm::Enemy*>(c); e && e->GetGameObject().ActiveInHierarchy())
            ++enemies;
    if (gm::VfxManager* vfx = gm::VfxManager::Registered())
        for (const auto& b : vfx->Projectiles())
            bullets += b && b->ActiveInHierarchy();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["enemies"] = enemies;
    state.counters["status"] = scene.game ? static_cast<double>(scene.game->Status) : -1.0;
    state.counters["distance"] = scene.level ? scene.level->DistanceTraveled : -1.0;
    state.counters["bullets"] = bullets;
}

void BM_LevelFrameAt1000m(benchmark::State& state)
{
    RunFrames(state, true);
}
BENCHMARK(BM_LevelFrameAt1000m)->Unit(benchmark::kMicrosecond);

// The same without the zombies' sounds: every sound effect is a new object of the sound manager's.
void BM_LevelFrameAt1000mSilent(benchmark::State& state)
{
    RunFrames(state, true, false);
}
BENCHMARK(BM_LevelFrameAt1000mSilent)->Unit(benchmark::kMicrosecond);

// Only what the level's spawners bring at 1,000 m (no crowd, no extra bullets), without sounds:
// the spawns themselves.
void BM_LevelFrameAt1000mSpawnersOnly(benchmark::State& state)
{
    RunFrames(state, true, false, false);
}
BENCHMARK(BM_LevelFrameAt1000mSpawnersOnly)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameNothingSpawned(benchmark::State& state)
{
    RunFrames(state, false);
}
BENCHMARK(BM_LevelFrameNothingSpawned)->Unit(benchmark::kMicrosecond);
} // namespace
