#include "run/AchievementRules.h"

#include "platform/core/Engine.h"
#include "platform/files/Achievements.h"

namespace gm
{
void AchievementRules::OnEnable()
{
    GetEngine().Events().Subscribe(*this);
}
void AchievementRules::OnDisable()
{
    GetEngine().Events().Unsubscribe(*this);
}

void AchievementRules::OnGameEvent(std::string_view eventName)
{
    AchievementsStore& store = GetEngine().Achievements();
    store.HandleEvent(eventName);
    // Only "GameStart" and "LifeLost" are ever raised; the pause toggle raises "PauseOn",
    // so "timeStop" waits for an event nothing sends. Kept as the table has it.
    if (eventName == "GameStart")
        store.Unlock("theFirestarter");
    else if (eventName == "LifeLost")
        store.Unlock("theEndOfEverything");
    else if (eventName == "Pause")
        store.Unlock("timeStop");
    else if (eventName == "Jump")
    {
        store.Unlock("aSmallStepForMan");
        store.AddProgress("toInfinityAndBeyond", 1);
    }
}
} // namespace gm
