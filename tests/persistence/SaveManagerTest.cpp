/*
 * Runs SaveManager inside a real Engine whose data folder and clock come from the test's config.
 * The first test puts a save in the folder before the engine starts and follows it through the
 * shared accessor. The others change coins and check that the last save survives scene changes and
 * quitting, and that failing saves lead to a single notice while the record lives on in memory.
 */
#include "persistence/SaveManager.h"

#include "SampleRecords.h"
#include "persistence/SaveEncoder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>

namespace gm
{
namespace
{
TEST(SaveManager, TheAccessorLoadsThePlayersSaveOnceAndKeepsOneInstance)
{
    test::TempDir dir;
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(EncodeSaveData(test::FullRecord(), bytes, error));
    // The save has to be in place before the engine and the accessor are used, or the manager
    // would start from the defaults.
    test::WriteFile(dir / "save.dat", bytes);

    FixedClock clock;
    EngineConfig config;
    config.paths.dataDir = dir.Path();
    // The config holds only a pointer, so the clock is declared before the engine and outlives it.
    config.clock = &clock;
    Engine engine(config);
    SaveManager* manager = SaveManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetCoins(), 12'345);
    EXPECT_EQ(SaveManager::Instance(), manager);

    // A second manager, as a reloaded scene would bring, removes itself.
    GameObject& other = engine.ActiveScene().CreateObject("AnotherSaveManager");
    auto& second = other.AddComponent<SaveManager>();
    EXPECT_FALSE(second.IsTheInstance());
    EXPECT_EQ(SaveManager::Instance(), manager);

    const std::string rocket = "rocket";
    manager->UpdateRecords(10.0f, 5, {}, &rocket, 100);
    // The stored record already counts rocket kills, and this run adds one to reach 9. A manager
    // that had started from an empty record would give 1.
    EXPECT_EQ(manager->GetKilledBy().ValueOr("rocket", 0), 9);
    ASSERT_TRUE(manager->Flush());
    EXPECT_EQ(test::ReadFile(dir / "save.dat"), *manager->GetSaveDataBytes());
}

// Saves are written in the background; a scene change and quitting wait for the last one.
TEST(SaveManager, SceneChangesAndQuittingFinishTheLastSave)
{
    const struct
    {
        const char* name;
        std::function<void(Engine&)> settle;
    } cases[] = {
        {"a scene change", [](Engine& e) { e.ReplaceActiveScene("Next", [](Scene&) {}); }},
        {"quitting", [](Engine& e) { e.Quit(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        FixedClock clock;
        EngineConfig config;
        config.paths.dataDir = dir.Path();
        config.clock = &clock;
        Engine engine(config);
        SaveManager& manager = *SaveManager::Instance();
        // Hands the manager its own bytes back, which leaves the record as it was; the 20 coin
        // changes then queue the saves.
        manager.PutSaveDataBytes(*manager.GetSaveDataBytes());
        for (int i = 0; i < 20; ++i)
            manager.ModifyCoins(1);
        // No Flush is called here on purpose: the scene change or the quit must do the waiting.
        // The manager is still used afterwards, so it has to outlive both.
        c.settle(engine);
        EXPECT_EQ(test::ReadFile(dir / "save.dat"), *manager.GetSaveDataBytes());
    }
}
// The data folder taken away while the game runs, or a file put where it was: saving fails, the
// game goes on with its record, and the player is told once on the frame, not at every save.
TEST(SaveManager, SavesThatStartToFailPostOneNoticeAndTheGameGoesOn)
{
    const struct
    {
        const char* name;
        std::function<void(const std::filesystem::path&)> breakFolder;
    } cases[] = {
        {"the folder removed", [](const std::filesystem::path& d) { std::filesystem::remove_all(d); }},
        {"a file where the folder was",
         [](const std::filesystem::path& d)
         {
             std::filesystem::remove_all(d);
             test::WriteFile(d, {1, 2, 3});
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        FixedClock clock;
        EngineConfig config;
        // A subfolder, so that a case can remove or replace it without touching the temporary
        // folder itself.
        config.paths.dataDir = dir / "data";
        config.clock = &clock;
        Engine engine(config);
        SaveManager& manager = *SaveManager::Instance();
        // Proves that saving works first, so that the failures below come from the broken folder
        // and not from the setup.
        manager.ModifyCoins(10);
        ASSERT_TRUE(manager.Flush());
        engine.Step(1.0f / 30.0f);
        EXPECT_FALSE(engine.Notices().HasWaiting()) << "saving works";

        c.breakFolder(config.paths.dataDir);
        std::vector<std::string> shown;
        // Each round makes one failed save and one frame, then takes a notice if there is one.
        // Collecting the texts over five rounds shows both that the notice appears and that it is
        // not repeated.
        for (int i = 0; i < 5; ++i)
        {
            manager.ModifyCoins(1);
            EXPECT_FALSE(manager.Flush());
            engine.Step(1.0f / 30.0f);
            std::string text;
            float seconds = 0.0f;
            if (engine.Notices().Take(text, seconds))
            {
                shown.push_back(text);
                EXPECT_GE(seconds, 3.0f) << "long enough to read";
            }
        }
        EXPECT_EQ(shown, std::vector<std::string>{"Progress cannot be saved: the data folder is gone"});
        // 10 coins from before the break plus 1 in each of the five failed rounds make 15.
        EXPECT_EQ(manager.GetCoins(), SaveData{}.Coins + 15) << "the record goes on in memory";
    }
}
} // namespace
} // namespace gm
