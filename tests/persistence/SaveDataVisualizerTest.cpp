/*
 * Checks how a number is shortened for display, and that a label with the visualizer on it follows
 * the coins held by the SaveManager.
 */
#include "persistence/SaveDataVisualizer.h"

#include "persistence/SaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace gm
{
namespace
{
TEST(SaveDataVisualizer, ShortensPastAThousandAndAMillion)
{
    // The suffix is chosen before rounding: 999.999 is below a thousand, so it gets no K and still
    // prints as "1000 m". Without a unit the space stays.
    const std::tuple<float, const char*, const char*> cases[] = {
        {512.25f, "m", "512.25 m"}, {12340.0f, "m", "12.34 Km"}, {2500000.0f, "", "2.5 M"},
        {800.0f, "", "800 "},       {999.999f, "m", "1000 m"},   {0.0f, "", "0 "},
        {1000.0f, "m", "1 Km"},
    };
    for (const auto& [input, unit, expected] : cases)
        EXPECT_EQ(SaveDataVisualizer::FormatString(input, unit), expected) << input;
}

class SaveDataVisualizerTest : public EngineTest
{
};

TEST_F(SaveDataVisualizerTest, FollowsTheCoinsInTheSaveEveryPhysicsStep)
{
    SaveManager* save = SaveManager::Instance();
    // The expected "2.5 K" relies on the save starting with no coins.
    save->ModifyCoins(2500);
    GameObject& label = scene().CreateObject("Coins");
    auto& text = label.AddComponent<ui::Text>();
    label.AddComponent<SaveDataVisualizer>().Type = SaveDataVisualizer::SaveDataVisualizerType::Coins;
    Frames(1);
    EXPECT_EQ(text.GetText(), "2.5 K");
    save->ModifyCoins(-2000);
    Frames(1);
    EXPECT_EQ(text.GetText(), "500 ");
}
} // namespace
} // namespace gm
