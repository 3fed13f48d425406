#include "presentation/IntroMovieLogic.h"

#include "persistence/SaveManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "presentation/DispatchMessage.h"
#include "presentation/RunDesignation.h"

#include <algorithm>

namespace gm
{
void IntroMovieLogic::Start()
{
    SaveManager* save = SaveManager::Instance();
    const std::string designation = save ? save->GenerateNewPlayerName() : std::string();
    if (RunDesignation* run = RunDesignation::Instance())
        run->MarkDispatched();
    if (ui::Text* text = Text.Get())
        text->SetText(DispatchMessage::Text(designation));
    Handle<IntroMovieLogic> self(this);
    if (ui::Button* skip = TapToSkipButton.Get())
        skip->OnClick.AddListener(
            [self]
            {
                if (self)
                    self->AllowActivation();
            });
    // A frame's wait: the message is up before the load begins.
    StartRoutine(LoadAfterSeconds(0.0f));
    if (gm::VideoPlayer* video = VideoPlayer.Get())
        video->Pause();
    ShowDispatchMessage();
}

void IntroMovieLogic::Update()
{
    GameObject* bar = LoadingBar.Get();
    if (!_loadStatus || !bar || !bar->ActiveSelf())
        return;
    if (ui::Image* filler = LoadingFiller.Get())
        filler->FillAmount = std::min(_loadStatus->progress / 0.9f, 1.0f);
    if (_loadStatus->progress >= 0.9f)
    {
        bar->SetActive(false);
        AllowActivation();
    }
}

void IntroMovieLogic::ShowDispatchMessage()
{
    StartRoutine(ShowBackground(0.5f));
    StartRoutine(ShowText(0.5f, 1.0f));
    StartRoutine(ActivateScene(2.0f));
}

void IntroMovieLogic::AllowActivation()
{
    _activationRequested = true;
    if (_loadStatus)
        _loadStatus->allowSceneActivation = true;
}

Routine IntroMovieLogic::LoadAfterSeconds(float time)
{
    co_await WaitForSeconds(time);
    _loadStatus = GetEngine().Scenes().LoadSceneAsync(GameSceneName);
    if (_loadStatus)
        _loadStatus->allowSceneActivation = _activationRequested;
}

Routine IntroMovieLogic::ShowBackground(float duration)
{
    return DispatchMessage::FadeIn(Handle<ui::Graphic>(Background.Get()), 0.0f, duration, GetTime());
}

Routine IntroMovieLogic::ShowText(float afterSeconds, float duration)
{
    return DispatchMessage::FadeIn(Handle<ui::Graphic>(Text.Get()), afterSeconds, duration, GetTime());
}

Routine IntroMovieLogic::ActivateScene(float afterSeconds)
{
    co_await WaitForSeconds(afterSeconds);
    AllowActivation();
}
} // namespace gm
