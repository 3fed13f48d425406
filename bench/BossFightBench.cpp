// A frame of the mini boss's fight in the game scene: the boss engaged (the world halted) and
// attacking on its timer, 12 security drones in view firing, the hero's tier-3 laser beam on
// and 50 of the hero's bullets alive. Reports the heap allocations per frame once warmed up
// and `ratio`: the frame against a bare Box2D world holding the same bodies, stepped as many
// times (the goal is at most 1.5). Compare with BM_LevelFrameNothingSpawned, the quiet frame
// of the same scene.
#include "FrameAgainstBare.h"
#include "enemies/MiniBoss.h"
#include "enemies/SecurityDrone.h"
#include "enemies/Zombie.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "player/Player.h"
#include "presentation/VfxManager.h"
#include "run/GameManager.h"
#include "run/LevelManager.h"
#include "scenes/BossTemplates.h"
#include "scenes/DroneTemplates.h"
#include "scenes/GameScene.h"
#include "scenes/Tuning.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <vector>

namespace
{
constexpr float kFrame = 1.0f / 30.0f;
constexpr int kDrones = 12;
constexpr int kBullets = 50;

gm::EngineConfig BenchConfig()
{
    gm::EngineConfig config;
    config.paths.dataDir = std::filesystem::temp_directory_path() / "gravemaw-bench";
    config.seed = 13;
    return config;
}

struct BossFight
{
    explicit BossFight(bool sounds)
    {
        gm::RegisterScenes(engine.Scenes());
        engine.Scenes().BuildNow(gm::kGameSceneName);
        for (int i = 0; i < 130; ++i) // past the countdown: the run is live
            engine.Step(kFrame);
        game = gm::GameManager::Registered();
        level = gm::LevelManager::Registered();
        hero = dynamic_cast<gm::Player*>(game->SingletonPlayer.Get());
        if (hero)
            hero->ApplyInvincibleBoost(1, 1.0e6f);
        gm::Scene& scene = engine.ActiveScene();
        const float heroX = gm::tuning::kHeroStart.x;
        gm::GameObject& b = scene.Instantiate(
            gm::hazards::MiniBoss(), gm::Vec3(heroX + 12.0f, gm::tuning::kGroundY, 0), gm::Quat(1, 0, 0, 0));
        boss = b.GetComponent<gm::MiniBoss>();
        boss->TotalHealth = 1.0e9f;
        b.SetActive(false);
        b.SetActive(true);
        for (int i = 0; i < kDrones; ++i)
        {
            gm::GameObject& d =
                scene.Instantiate(i % 3 ? gm::hazards::Drone() : gm::hazards::KamikazeDrone());
            auto* drone = d.GetComponent<gm::SecurityDrone>();
            drone->TotalHealth = 1.0e9f;
            drone->IsAttacker = false; // they hover and fire, never blow up
            drone->FireInterval = 0.6f;
            drone->FirePossibility = 1.0f;
            drones.emplace_back(d);
        }
        if (gm::WeaponManager* weapons = gm::WeaponManager::Registered())
        {
            pistol = weapons->GetWeaponByNameAndTier("Pistol", 1);
            laser = weapons->GetWeaponByNameAndTier("Laser", 3);
        }
        if (!sounds && hero)
            hero->HitSound = hero->FootstepSound = hero->ImpulseSound = nullptr;
        if (!sounds)
        {
            for (gm::Weapon* w : {pistol, laser})
                if (w)
                    w->Settings.FireSounds.clear();
        }
        Mute(sounds);
        for (int i = 0; i < 600; ++i) // the fight goes on a while: drone groups and effects warm up
        {
            TopUp();
            engine.Step(kFrame);
        }
    }

    // Drone groups released later come with their sounds, so the silent fight mutes them too.
    void Mute(bool sounds)
    {
        if (!sounds)
            for (gm::Component* c : engine.AllComponents())
                if (auto* e = dynamic_cast<gm::Enemy*>(c))
                {
                    e->HitSound = e->DeathSound = nullptr;
                    if (auto* z = dynamic_cast<gm::Zombie*>(e))
                    {
                        z->LaserHitSound = nullptr;
                        z->MoanSounds.clear();
                    }
                    if (auto* d = dynamic_cast<gm::SecurityDrone*>(e))
                        d->FireSound = nullptr;
                    if (auto* m = dynamic_cast<gm::MiniBoss*>(e))
                    {
                        m->StompSound = m->DroneSpawnSound = m->LaserSound = nullptr;
                        m->ShoutSounds.clear();
                    }
                }
        _silent = !sounds;
    }

    // Outside the timed frame: the run kept alive, the drones back in view, the beam on and the
    // bullets back to 50.
    void TopUp()
    {
        game->TimeLeft = game->TotalSeconds;
        if (_silent && boss && boss->DroneGroups().size() != _mutedGroups)
        {
            _mutedGroups = boss->DroneGroups().size();
            Mute(false);
        }
        for (std::size_t i = 0; i < drones.size(); ++i)
            if (gm::GameObject* d = drones[i].Get())
            {
                const gm::Vec3 at(-2.0f + static_cast<float>(i % 6) * 2.2f,
                                  gm::tuning::kGroundY + 3.0f + static_cast<float>(i / 6) * 3.0f, 0.0f);
                if (!d->ActiveSelf() || d->GetTransform().Position().x < -14.0f)
                {
                    d->GetTransform().SetPosition(at);
                    d->SetActive(true);
                }
            }
        if (!hero || !hero->GunPoint)
            return;
        gm::VfxManager* vfx = gm::VfxManager::Registered();
        gm::Transform& gun = hero->GunPoint->GetTransform();
        if (laser)
        {
            bool on = false;
            for (const auto& l : vfx->Lasers())
                on = on || (l && l->ActiveInHierarchy());
            if (!on)
                vfx->SpawnLaser(laser->Settings.LaserLineRenderer, &gun, gm::Vec3(0.0f),
                                laser->Settings.LaserDamage);
        }
        if (!pistol)
            return;
        int alive = 0;
        for (const auto& b : vfx->Projectiles())
            alive += b && b->ActiveInHierarchy();
        for (int i = alive; i < kBullets; ++i)
            vfx->SpawnBullet(pistol->Settings.BulletTemplate, &gun, pistol->Settings.GunPointOffset, 1.0f,
                             static_cast<float>(i % 9) * 4.0f - 16.0f, nullptr);
    }

    gm::Engine engine{BenchConfig()};
    gm::GameManager* game = nullptr;
    gm::LevelManager* level = nullptr;
    gm::Player* hero = nullptr;
    gm::MiniBoss* boss = nullptr;
    gm::Weapon* pistol = nullptr;
    gm::Weapon* laser = nullptr;
    std::vector<gm::Handle<gm::GameObject>> drones;
    bool _silent = false;
    std::size_t _mutedGroups = 0;
};

void RunFight(benchmark::State& state, bool sounds)
{
    BossFight fight(sounds);
    gm::bench::MeasureAgainstBare(state, fight.engine, kFrame, [&] { fight.TopUp(); });
    int enemies = 0, bullets = 0, enemyShots = 0;
    for (gm::Component* c : fight.engine.AllComponents())
        if (auto* e = dynamic_cast<gm::Enemy*>(c); e && e->GetGameObject().ActiveInHierarchy())
            ++enemies;
    if (gm::VfxManager* vfx = gm::VfxManager::Registered())
    {
        for (const auto& b : vfx->Projectiles())
            bullets += b && b->ActiveInHierarchy();
        for (const auto& b : vfx->DroneProjectiles())
            enemyShots += b && b->ActiveInHierarchy();
    }
    state.counters["enemies"] = enemies;
    state.counters["bullets"] = bullets;
    state.counters["enemy_shots"] = enemyShots;
    state.counters["halted"] = fight.game->MovingPanelPaused ? 1 : 0;
    state.counters["drone_groups"] = static_cast<double>(fight.boss->DroneGroups().size());
    state.counters["status"] = static_cast<double>(fight.game->Status);
}

void BM_BossFightFrame(benchmark::State& state)
{
    RunFight(state, true);
}
BENCHMARK(BM_BossFightFrame)->Unit(benchmark::kMicrosecond);

// Without the fight's sounds: every sound effect is a new object of the sound manager's.
void BM_BossFightFrameSilent(benchmark::State& state)
{
    RunFight(state, false);
}
BENCHMARK(BM_BossFightFrameSilent)->Unit(benchmark::kMicrosecond);
} // namespace
