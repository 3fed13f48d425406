/*
 * Fades the screen in, then out again into the first level when a delay is set.
 */
#include "sceneflow/SplashScreen.h"

#include "platform/core/Engine.h"
#include "run/IRunHud.h"

namespace gm
{
void SplashScreen::Start()
{
    if (IRunHud* hud = IRunHud::Current())
        hud->FaderOn(false, 1.0f);
    // With the default 2 s, the fade out starts at 2 s and the level loads at 3 s, when the 1 s
    // fade is over.
    if (AutoSkipDelay > 1.0f)
    {
        _delayAfterClick = AutoSkipDelay;
        StartRoutine(LoadFirstLevel());
    }
}

Routine SplashScreen::LoadFirstLevel()
{
    co_await WaitForSeconds(_delayAfterClick);
    if (IRunHud* hud = IRunHud::Current())
        hud->FaderOn(true, 1.0f);
    co_await WaitForSeconds(1.0f);
    GetEngine().Scenes().LoadScene(FirstLevel);
}
} // namespace gm
