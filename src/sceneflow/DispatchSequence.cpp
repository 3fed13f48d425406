/*
 * Runs the shared steps between a menu or intro and the game scene. Two independent strands meet
 * here: the scene load, started by LoadAfterSeconds, and the message, whose last routine permits
 * activation. Either may come first, and _activationRequested joins them.
 */
#include "sceneflow/DispatchSequence.h"

#include "persistence/SaveManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/RunDesignation.h"
#include "sceneflow/DispatchMessage.h"

#include <algorithm>

namespace gm
{
void DispatchSequence::NameTheRobot()
{
    SaveManager* save = SaveManager::Instance();
    const std::string designation = save ? save->GenerateNewPlayerName() : std::string();
    if (RunDesignation* run = RunDesignation::Instance())
        run->MarkDispatched();
    if (ui::Text* text = Text.Get())
        text->SetText(DispatchMessage::Text(designation));
}

void DispatchSequence::ShowDispatchMessage()
{
    _messageShown = true;
    // The three routines run side by side: the backdrop fades over 0 to 0.5 s, the text over 0.5
    // to 1.5 s, and activation is allowed at 2 s, which leaves the full text up for about half a
    // second.
    StartRoutine(ShowBackground(0.5f));
    StartRoutine(ShowText(0.5f, 1.0f));
    StartRoutine(ActivateScene(2.0f));
}

float DispatchSequence::LoadFraction() const
{
    // A held load stops at 0.9, so progress 0.45 gives 0.5 and 0.9 gives a full bar.
    return _loadStatus ? std::min(_loadStatus->progress / 0.9f, 1.0f) : 0.0f;
}

bool DispatchSequence::IsLoadReady() const
{
    return _loadStatus && _loadStatus->progress >= 0.9f;
}

void DispatchSequence::AllowActivation()
{
    _activationRequested = true;
    if (_loadStatus)
        _loadStatus->allowSceneActivation = true;
}

Routine DispatchSequence::LoadAfterSeconds(float time)
{
    co_await WaitForSeconds(time);
    _loadStatus = GetEngine().Scenes().LoadSceneAsync(GameSceneName);
    // Takes over a wish made before the load existed; otherwise the scene is held.
    if (_loadStatus)
        _loadStatus->allowSceneActivation = _activationRequested;
}

Routine DispatchSequence::ShowBackground(float duration)
{
    return DispatchMessage::FadeIn(Handle<ui::Graphic>(Background.Get()), 0.0f, duration, GetTime());
}

Routine DispatchSequence::ShowText(float afterSeconds, float duration)
{
    return DispatchMessage::FadeIn(Handle<ui::Graphic>(Text.Get()), afterSeconds, duration, GetTime());
}

Routine DispatchSequence::ActivateScene(float afterSeconds)
{
    co_await WaitForSeconds(afterSeconds);
    AllowActivation();
}
} // namespace gm
