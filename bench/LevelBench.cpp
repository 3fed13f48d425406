// Frames of the game scene 1,000 m into the level, a plain stretch (no mini-boss panel comes),
// with every spawner of that stretch running. The game's own frame: the hero firing the
// heaviest gun (Minigun, tier 3: some 22 bullets a second) at what the stretch brings, with
// and without sounds; the spawners alone; nothing spawned. And a stress frame far from any
// real run: 30 zombies pinned in view that never die and 50 bullets topped up every frame
// (some 1,500 a second, seventy times what any gun fires), where Box2D's time-of-impact
// solver for the bullets takes most of the frame. Each reports the heap allocations per frame
// once warmed up (the goal is 0: the pools are filled before the run starts, so a spawn
// allocates nothing) and `ratio`: the frame against a bare Box2D world holding the same
// bodies, stepped as many times (the goal is at most 1.5).
#include "FrameAgainstBare.h"
#include "enemies/Enemy.h"
#include "enemies/Zombie.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "player/Player.h"
#include "presentation/VfxManager.h"
#include "run/GameManager.h"
#include "run/LevelManager.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/GameScene.h"
#include "scenes/Tuning.h"
#include "weapons/Weapon.h"
#include "world/ScoredMultipleObjectPooler.h"
#include "world/Spawner.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <vector>

namespace
{
constexpr float kLevelFrame = 1.0f / 30.0f;
constexpr int kEnemies = 30;
constexpr int kLevelBullets = 50;
constexpr int kWarmUpFrames = 3000;

// What the frame carries besides the stretch's own spawns.
enum class Load
{
    None,        // the hero's default gun, as the run starts
    HeroFiring,  // the hero's heaviest gun, fired by the hero's own trigger
    CrowdStress, // the pinned crowd and 50 bullets topped up every frame
};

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
    LevelAt1000(bool spawning, bool sounds, Load load) : load(load)
    {
        gm::RegisterScenes(engine.Scenes());
        engine.Scenes().BuildNow(gm::kGameSceneName);
        // The boss fight has its own bench: here the road only brings barricades.
        for (gm::Component* c : engine.AllComponents())
            if (auto* pool = dynamic_cast<gm::ScoredMultipleObjectPooler*>(c))
                pool->HasMiniBossPanel = false;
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
        if (spawning && load == Load::CrowdStress)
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
        // The waves of 1,000 m take over and every pool (effects, sound objects, contact
        // lists) reaches the high this stretch needs: 100 s of play, so what is measured is
        // the steady state and not the pools' first minute.
        for (int i = 0; i < kWarmUpFrames; ++i)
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

    // Outside the timed frame: the infection timer full (the run must not end), the run held
    // at 1,000 m (a long benchmark would otherwise reach later stretches), the crowd back in
    // view, the bullets back to 50.
    void TopUp()
    {
        game->TimeLeft = game->TotalSeconds;
        level->DistanceTraveled = 1000.0f;
        // Weapon pickups on the road would hand the hero lighter guns.
        if (const gm::Weapon* w = hero ? hero->CurrentWeapon() : nullptr;
            load == Load::HeroFiring && (!w || w->WeaponName != "Minigun" || w->WeaponTier != 3))
            hero->ChangeWeapon("Minigun", 3);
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

    Load load;
    gm::Engine engine{LevelBenchConfig()};
    gm::GameManager* game = nullptr;
    gm::LevelManager* level = nullptr;
    gm::Player* hero = nullptr;
    std::vector<gm::Handle<gm::GameObject>> crowd;
};

void RunFrames(benchmark::State& state, bool spawning, bool sounds, Load load)
{
    LevelAt1000 scene(spawning, sounds, load);
    const int shotsBefore = scene.hero ? scene.hero->ShotsFired() : 0;
    gm::bench::MeasureAgainstBare(state, scene.engine, kLevelFrame, [&] { scene.TopUp(); });
    int enemies = 0, bullets = 0;
    for (gm::Component* c : scene.engine.AllComponents())
        if (auto* e = dynamic_cast<gm::Enemy*>(c); e && e->GetGameObject().ActiveInHierarchy())
            ++enemies;
    if (gm::VfxManager* vfx = gm::VfxManager::Registered())
        for (const auto& b : vfx->Projectiles())
            bullets += b && b->ActiveInHierarchy();
    state.counters["enemies"] = enemies;
    state.counters["status"] = scene.game ? static_cast<double>(scene.game->Status) : -1.0;
    state.counters["distance"] = scene.level ? scene.level->DistanceTraveled : -1.0;
    state.counters["bullets"] = bullets;
    // Bullets the hero's own trigger fired, per second of game time.
    state.counters["hero_shots_per_s"] = scene.hero
                                             ? static_cast<double>(scene.hero->ShotsFired() - shotsBefore) /
                                                   (static_cast<double>(state.iterations()) * kLevelFrame)
                                             : 0.0;
}

void BM_LevelFrameAt1000m(benchmark::State& state)
{
    RunFrames(state, true, true, Load::HeroFiring);
}
BENCHMARK(BM_LevelFrameAt1000m)->Unit(benchmark::kMicrosecond);

// The same without the sounds: every sound effect is a new object of the sound manager's.
void BM_LevelFrameAt1000mSilent(benchmark::State& state)
{
    RunFrames(state, true, false, Load::HeroFiring);
}
BENCHMARK(BM_LevelFrameAt1000mSilent)->Unit(benchmark::kMicrosecond);

// Only what the level's spawners bring at 1,000 m and the hero's first gun, without sounds:
// the spawns themselves.
void BM_LevelFrameAt1000mSpawnersOnly(benchmark::State& state)
{
    RunFrames(state, true, false, Load::None);
}
BENCHMARK(BM_LevelFrameAt1000mSpawnersOnly)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameNothingSpawned(benchmark::State& state)
{
    RunFrames(state, false, true, Load::None);
}
BENCHMARK(BM_LevelFrameNothingSpawned)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameAt1000mCrowdStress(benchmark::State& state)
{
    RunFrames(state, true, true, Load::CrowdStress);
}
BENCHMARK(BM_LevelFrameAt1000mCrowdStress)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameAt1000mCrowdStressSilent(benchmark::State& state)
{
    RunFrames(state, true, false, Load::CrowdStress);
}
BENCHMARK(BM_LevelFrameAt1000mCrowdStressSilent)->Unit(benchmark::kMicrosecond);
} // namespace
