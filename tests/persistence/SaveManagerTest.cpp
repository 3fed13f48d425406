#include "persistence/SaveManager.h"

#include "SampleRecords.h"
#include "persistence/SaveEncoder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "run/DamageSource.h"
#include "support/TempDir.h"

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
    test::WriteFile(dir / "save.dat", bytes);

    FixedClock clock;
    EngineConfig config;
    config.paths.dataDir = dir.Path();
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

    manager->UpdateRecords(10.0f, 5, {}, &DamageSource::Rocket(), 100);
    EXPECT_EQ(manager->GetKilledBy().ValueOr("rocket", 0), 9);
    EXPECT_EQ(test::ReadFile(dir / "save.dat"), *manager->GetSaveDataBytes());
}
} // namespace
} // namespace gm
