/*
 * Passes retry and quit to the analytics manager, if there is one, with the time from
 * SecondsIntoSession.
 */
#include "presentation/PausePanel.h"

#include "platform/core/Time.h"
#include "run/GameManager.h"
#include "services/AnalyticsManager.h"

namespace gm
{
float PausePanel::SecondsIntoSession() const
{
    const GameManager* game = GameManager::Registered();
    // Without a game manager the start counts as 0, giving the clock's full reading.
    return GetTime().Now() - (game ? game->SessionStartTime : 0.0f);
}

void PausePanel::OnRetry()
{
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnLevelRestartedFromPauseScreen(SecondsIntoSession());
}

void PausePanel::OnQuit()
{
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnLevelQuitFromPauseScreen(SecondsIntoSession());
}
} // namespace gm
