#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

#include <string>
#include <string_view>

namespace gm
{
class VideoPlayer;
struct SceneLoad;
namespace ui
{
class Button;
class Image;
class Text;
} // namespace ui

// The main menu: it loads the game scene in the background under a loading bar; a tap on the
// play zone shows the intro movie, then the dispatch message naming the robot of the coming
// run, and lets the game scene in 2 s later or on a second tap.
class MainMenuLogic : public Component
{
public:
    Handle<GameObject> LoadingPanel;
    Handle<ui::Image> LoadingBar;
    Handle<ui::Button> ClickZone;
    Handle<GameObject> IntroMovie;
    Handle<gm::VideoPlayer> VideoPlayer;
    Handle<ui::Image> Background;
    Handle<ui::Text> Text;
    Handle<ui::Button> TapToSkipButton;
    std::string GameSceneName = "GameScene";

    void Start() override;
    void Update() override;

    // The play flow (a tap on ClickZone).
    void Play();
    // A tap on skip: the first skips the movie, one after the message lets the game in.
    void Skip();
    void ShowDispatchMessage();

    Routine LoadAfterSeconds(float time);
    Routine ShowBackground(float duration);
    Routine ShowText(float afterSeconds, float duration);
    Routine ActivateScene(float afterSeconds);
    Routine HideAfterSeconds(Handle<GameObject> go, float time);

    const SceneLoad* Load() const { return _loadStatus; }
    bool IsMessageShown() const { return _messageShown; }
    bool IsActivationRequested() const { return _activationRequested; }

private:
    void OnMovieEnded();
    // Lets the game scene in; before the load exists the wish is kept and applied when it starts.
    void AllowActivation();

    SceneLoad* _loadStatus = nullptr;
    bool _firstTimePlaying = false;
    bool _playing = false;
    bool _messageShown = false;
    bool _activationRequested = false;
    bool _hidingPanel = false;
};
} // namespace gm
