#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

#include <string>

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

// An intro scene of its own that leads straight to the game scene: the dispatch message
// over the paused movie, the game scene loading under a bar, in as soon as it has loaded (or
// 2 s after the message, or on a tap, whichever allows it first).
class IntroMovieLogic : public Component
{
public:
    Handle<gm::VideoPlayer> VideoPlayer;
    Handle<ui::Image> Background;
    Handle<ui::Text> Text;
    Handle<ui::Button> TapToSkipButton;
    Handle<ui::Text> TapToSkipText;
    Handle<GameObject> LoadingBar;
    Handle<ui::Image> LoadingFiller;
    std::string GameSceneName = "GameScene";

    void Start() override;
    void Update() override;

    void ShowDispatchMessage();
    Routine LoadAfterSeconds(float time);
    Routine ShowBackground(float duration);
    Routine ShowText(float afterSeconds, float duration);
    Routine ActivateScene(float afterSeconds);

    const SceneLoad* Load() const { return _loadStatus; }

private:
    // Before the load exists the wish is kept and applied when it starts.
    void AllowActivation();

    SceneLoad* _loadStatus = nullptr;
    bool _activationRequested = false;
};
} // namespace gm
