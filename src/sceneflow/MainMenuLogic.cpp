/*
 * Drives the menu from loading bar to game scene. The load runs in the background from Start on,
 * while taps and the movie's end move the play flow along: Play opens it once, then either
 * OnMovieEnded or Skip shows the dispatch message, and a further tap allows activation early.
 * _playing and the base class's message flag keep these steps in order, whichever callback fires
 * first.
 */
#include "sceneflow/MainMenuLogic.h"

#include "persistence/SaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/video/VideoPlayer.h"
#include "services/AnalyticsManager.h"

namespace gm
{
void MainMenuLogic::Start()
{
    if (ui::Image* bar = LoadingBar.Get())
        bar->FillAmount = 0.0f;
    if (GameObject* panel = LoadingPanel.Get())
        panel->SetActive(true);
    StartRoutine(LoadAfterSeconds(0.5f));
    // The listeners hold a handle instead of a bare this, so a callback that comes after the
    // component is gone does nothing.
    Handle<MainMenuLogic> self(this);
    if (ui::Button* zone = ClickZone.Get())
        zone->OnClick.AddListener(
            [self]
            {
                if (self)
                    self->Play();
            });
    if (ui::Button* skip = TapToSkipButton.Get())
        skip->OnClick.AddListener(
            [self]
            {
                if (self)
                    self->Skip();
            });
    if (gm::VideoPlayer* video = VideoPlayer.Get())
        video->LoopPointReached.AddListener(
            [self](gm::VideoPlayer&)
            {
                if (self)
                    self->OnMovieEnded();
            });
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnMainMenuDisplayed();
}

void MainMenuLogic::Update()
{
    GameObject* panel = LoadingPanel.Get();
    if (!panel || !panel->ActiveSelf() || !_loadStatus)
        return;
    if (ui::Image* bar = LoadingBar.Get())
        bar->FillAmount = LoadFraction();
    // The panel stays active for another second after the load is ready, and Update keeps running
    // through it; the flag stops each of those frames from starting one more hide routine.
    if (IsLoadReady() && !_hidingPanel)
    {
        _hidingPanel = true;
        StartRoutine(HideAfterSeconds(LoadingPanel, 1.0f));
    }
}

void MainMenuLogic::Play()
{
    // A second call would name another robot and restart the movie's reporting.
    if (_playing)
        return;
    _playing = true;
    if (ui::Button* zone = ClickZone.Get())
        zone->Interactable = false;
    if (GameObject* intro = IntroMovie.Get())
        intro->SetActive(true);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnIntroMovieLoaded();
    NameTheRobot();
    SaveManager* save = SaveManager::Instance();
    // Read once here and kept, so the watched and skipped events report the same value. Without a
    // save it is false.
    _firstTimePlaying = save && save->GetAttempts() < 2;
    if (gm::VideoPlayer* video = VideoPlayer.Get())
        video->Play();
}

void MainMenuLogic::OnMovieEnded()
{
    // A movie skipped already has its message up; its end adds nothing.
    if (!_playing || IsMessageShown())
        return;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnIntroMovieWatched(_firstTimePlaying);
    ShowDispatchMessage();
}

void MainMenuLogic::Skip()
{
    // Taps before Play has run are ignored, so the message can't appear over the menu.
    if (!_playing)
        return;
    // Once the message is up (skipped or watched to the end) a tap only hurries the game in.
    if (IsMessageShown())
    {
        AllowActivation();
        return;
    }
    // Pausing comes with the message, so the movie stands still behind it.
    if (gm::VideoPlayer* video = VideoPlayer.Get())
        video->Pause();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnIntroMovieSkipped(_firstTimePlaying);
    ShowDispatchMessage();
}

Routine MainMenuLogic::HideAfterSeconds(Handle<GameObject> go, float time)
{
    co_await WaitForSeconds(time);
    // The object may have gone during the wait.
    if (GameObject* o = go.Get())
        o->SetActive(false);
}
} // namespace gm
