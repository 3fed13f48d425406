// What a save costs the main thread: one save of a full record, and a game-scene frame in which
// the coin gun fires (it pays a coin per shot, and every payment saves) next to a frame in which
// nothing fires. The saves go to a folder on the build's own disk, where fsync costs what it
// costs on a player's machine; a RAM-backed temp folder would hide it.
#include "../tests/persistence/SampleRecords.h"
#include "AllocationCounter.h"
#include "persistence/SaveEncoder.h"
#include "persistence/SaveKeeper.h"
#include "persistence/SaveManager.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "scenes/GameScene.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <spdlog/spdlog.h>

namespace gm
{
namespace
{
namespace fs = std::filesystem;

fs::path BenchDir(const char* name)
{
    std::error_code ec;
    const fs::path exeDir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    const fs::path dir = (ec ? fs::current_path() : exeDir) / "bench-saves" / name;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    return dir;
}

// Keeps the log to warnings while a benchmark runs: a save's info lines would cost more than the save.
struct WarningsOnly
{
    WarningsOnly() { spdlog::set_level(spdlog::level::warn); }
    ~WarningsOnly() { spdlog::set_level(spdlog::level::info); }
    WarningsOnly(const WarningsOnly&) = delete;
    WarningsOnly& operator=(const WarningsOnly&) = delete;
};

// A keeper in its own bench folder holding a full record, as a player deep into the game has.
struct FullRecordKeeper
{
    explicit FullRecordKeeper(const char* name) : dir(BenchDir(name)), keeper(dir, clock, random)
    {
        keeper.Load();
        std::vector<uint8_t> full;
        std::string error;
        EncodeSaveData(test::FullRecord(), full, error);
        keeper.PutSaveDataBytes(full);
    }

    WarningsOnly warningsOnly;
    fs::path dir;
    FixedClock clock;
    Random random{1};
    SaveKeeper keeper;
};

void CountAllocsPerSave(benchmark::State& state, uint64_t before)
{
    state.counters["allocs_per_save"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

// One ModifyCoins, as the coin gun makes per shot: the time the caller waits for it.
void BM_SaveOnTheMainThread(benchmark::State& state)
{
    FullRecordKeeper save("one-save");
    SaveKeeper& keeper = save.keeper;
    for (int i = 0; i < 10; ++i)
        keeper.ModifyCoins(1);
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        keeper.ModifyCoins(1);
    CountAllocsPerSave(state, before);
    keeper.Flush();
}
BENCHMARK(BM_SaveOnTheMainThread)->Unit(benchmark::kMicrosecond);

// One save waited for until it is on the disk: what a save cost the main thread when it wrote
// the file itself, and what the writer spends on each record it writes.
void BM_SaveWrittenThrough(benchmark::State& state)
{
    FullRecordKeeper save("written-through");
    SaveKeeper& keeper = save.keeper;
    for (int i = 0; i < 10; ++i)
    {
        keeper.ModifyCoins(1);
        keeper.Flush();
    }
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state)
    {
        keeper.ModifyCoins(1);
        keeper.Flush();
    }
    CountAllocsPerSave(state, before);
}
BENCHMARK(BM_SaveWrittenThrough)->Unit(benchmark::kMicrosecond);

// Frames of the game scene after the countdown, alternately quiet and with one shot of the coin
// gun (tier 1), each timed on its own; ratio = firing frame / quiet frame.
void BM_GameSceneFrameWithCoinGunShot(benchmark::State& state)
{
    WarningsOnly warningsOnly;
    EngineConfig config;
    config.paths.dataDir = BenchDir("game-scene");
    Engine engine(config);
    RegisterScenes(engine.Scenes());
    engine.Scenes().BuildNow(kGameSceneName);
    for (int i = 0; i < 150; ++i) // past the countdown: the run is live
        engine.Step(1.0f / 30.0f);
    SaveManager& save = *SaveManager::Instance();
    save.ModifyCoins(1'000'000'000 - save.GetCoins());
    Weapon* coinGun = WeaponManager::Instance()->GetWeaponByNameAndTier("SCG", 1);
    GameObject& holder = engine.ActiveScene().CreateObject("BenchBulletHolder");
    GameObject& gunpoint = engine.ActiveScene().CreateObject("BenchGunPoint");
    for (int i = 0; i < 30; ++i)
    {
        coinGun->Fire(&holder.GetTransform(), &gunpoint.GetTransform());
        engine.Step(1.0f / 30.0f);
    }

    using Clock = std::chrono::steady_clock;
    Clock::duration quiet{}, firing{};
    uint64_t quietAllocs = 0, firingAllocs = 0;
    for (auto _ : state)
    {
        const uint64_t allocs0 = bench::AllocationCount();
        const auto start = Clock::now();
        engine.Step(1.0f / 30.0f);
        const auto mid = Clock::now();
        const uint64_t allocs1 = bench::AllocationCount();
        coinGun->Fire(&holder.GetTransform(), &gunpoint.GetTransform());
        engine.Step(1.0f / 30.0f);
        const auto end = Clock::now();
        quietAllocs += allocs1 - allocs0;
        firingAllocs += bench::AllocationCount() - allocs1;
        quiet += mid - start;
        firing += end - mid;
    }
    const double n = static_cast<double>(state.iterations());
    const double quietUs = std::chrono::duration<double, std::micro>(quiet).count() / n;
    const double firingUs = std::chrono::duration<double, std::micro>(firing).count() / n;
    state.counters["quiet_us"] = quietUs;
    state.counters["firing_us"] = firingUs;
    state.counters["ratio"] = firingUs / quietUs;
    state.counters["quiet_allocs"] = static_cast<double>(quietAllocs) / n;
    state.counters["firing_allocs"] = static_cast<double>(firingAllocs) / n;
    save.Flush();
}
BENCHMARK(BM_GameSceneFrameWithCoinGunShot)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace gm
