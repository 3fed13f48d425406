/*
 * Starts the load and the message together, then watches the load each frame. Start wires the skip
 * button and sets both strands going; Update feeds the bar and allows activation once the load is
 * ready, without waiting for the message's own 2 s.
 */
#include "sceneflow/IntroMovieLogic.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/video/VideoPlayer.h"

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
    if (ui::Image* filler = LoadingFiller.Get())
        filler->FillAmount = LoadFraction();
    if (IsLoadReady())
    {
        // Hiding the bar also ends this polling, since Update returns early when the bar is
        // inactive.
        bar->SetActive(false);
        AllowActivation();
    }
}
} // namespace gm
