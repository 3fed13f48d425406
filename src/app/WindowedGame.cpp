/*
 * Turns the parsed options into window settings and hands the engine to the window loop. Losing
 * focus pauses only a registered game that is in progress, so another status is left as it was.
 */
#include "app/WindowedGame.h"

#include "app/Options.h"
#include "platform/sdl/Window.h"
#include "run/GameManager.h"

namespace gm::app
{
int RunWindowedGame(Engine& engine, const Options& options, std::string& why, WindowTally& tally)
{
    WindowOptions window;
    window.fullscreen = options.fullscreen;
    window.maxFrames = options.frames.value_or(0);
    window.presentEveryRefresh = options.presentEveryRefresh;
    window.onFocusLost = []
    {
        if (GameManager* game = GameManager::Registered();
            game && game->Status == GameManager::GameStatus::GameInProgress)
            game->Pause();
    };
    return RunWindowed(engine, window, &why, &tally);
}
} // namespace gm::app
