#pragma once

#include "sceneflow/DispatchSequence.h"

namespace gm
{
// The main menu: it loads the game scene in the background under a loading bar; a tap on the
// play zone shows the intro movie, then the dispatch message naming the robot of the coming
// run, and lets the game scene in 2 s later or on a second tap.
class MainMenuLogic : public DispatchSequence
{
public:
    Handle<GameObject> LoadingPanel;
    Handle<ui::Image> LoadingBar;
    Handle<ui::Button> ClickZone;
    Handle<GameObject> IntroMovie;

    void Start() override;
    void Update() override;

    // The play flow (a tap on ClickZone).
    void Play();
    // A tap on skip: the first skips the movie, one after the message lets the game in.
    void Skip();

    Routine HideAfterSeconds(Handle<GameObject> go, float time);

private:
    void OnMovieEnded();

    bool _firstTimePlaying = false;
    bool _playing = false;
    bool _hidingPanel = false;
};
} // namespace gm
