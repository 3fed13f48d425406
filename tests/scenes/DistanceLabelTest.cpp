/*
 * Writes distances straight into the level manager and checks the text a label shows for them one
 * frame later, after a first check made with no run.
 */
#include "scenes/art/DistanceLabel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "run/LevelManager.h"
#include "support/EngineFixture.h"

namespace
{
TEST_F(EngineTest, DistanceLabelShowsTheRoundedDistance)
{
    gm::GameObject& label = scene().CreateObject("Distance");
    auto& text = label.AddComponent<gm::ui::Text>();
    label.AddComponent<gm::art::DistanceLabel>();
    Frames(1, 0.0f);
    EXPECT_EQ(text.GetText(), "0 m") << "no run";

    gm::LevelManager* level = gm::LevelManager::Instance();
    Frames(1, 0.0f);
    // Frames of no time, so the run adds no distance of its own.
    for (const auto& [distance, shown] :
         {std::pair{123.6f, "124 m"}, {234.5f, "235 m"}, {0.4f, "0 m"}, {1234.4f, "1234 m"}})
    {
        // 234.5 tells rounding halves up, 235, from rounding them to even, 234.
        level->DistanceTraveled = distance;
        Frames(1, 0.0f);
        EXPECT_EQ(text.GetText(), shown) << distance;
    }
}
} // namespace
