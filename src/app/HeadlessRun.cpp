/*
 * Steps the engine without real-time pacing and prints the run's state from the registered game
 * and level managers.
 */
#include "app/HeadlessRun.h"

#include "platform/core/Engine.h"
#include "run/GameManager.h"
#include "run/LevelManager.h"

#include <fmt/format.h>

namespace gm::app
{
void PrintRunState(std::ostream& out)
{
    GameManager* game = GameManager::Registered();
    LevelManager* level = LevelManager::Registered();
    // The line mixes values of both managers, so one alone is not enough.
    if (!game || !level)
    {
        out << "status=none\n";
        return;
    }
    out << fmt::format("status={} distance={:.2f} speed={:.2f} timeLeft={:.2f} points={:.2f}\n",
                       ToString(game->Status), level->DistanceTraveled, level->Speed, game->TimeLeft,
                       game->Points);
}

int RunHeadless(Engine& engine, int frames, std::ostream& out)
{
    constexpr float kFrame = 1.0f / 30.0f;
    // A quit request ends the run early; otherwise 300 frames make 10 simulated seconds.
    for (int i = 0; i < frames && !engine.QuitRequested(); ++i)
        engine.Step(kFrame);
    PrintRunState(out);
    return 0;
}
} // namespace gm::app
