/*
 * Shows the dispatch message over a paused video while a scene loads, using the naming, loading
 * and activation steps inherited from DispatchSequence. Update turns the load progress into the
 * bar's fill and allows activation once the load is ready.
 */
#include "presentation/IntroMovieLogic.h"

#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/video/VideoPlayer.h"

#include <algorithm>

namespace gm
{
void IntroMovieLogic::Start()
{
    NameTheRobot();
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
    // A progress of 0.9 counts as loaded, so 0.45 fills half the bar.
    if (ui::Image* filler = LoadingFiller.Get())
        filler->FillAmount = std::min(_loadStatus->progress / 0.9f, 1.0f);
    if (_loadStatus->progress >= 0.9f)
    {
        // Hiding the bar also makes the early return above end this work on later frames.
        bar->SetActive(false);
        AllowActivation();
    }
}
} // namespace gm
