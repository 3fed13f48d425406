#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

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

// What the main menu and the intro scene both do before a run: name the robot, fade the
// dispatch message in over its backdrop, load the game scene and let it in 2 s after the
// message (or sooner, when asked).
class DispatchSequence : public Component
{
public:
    Handle<gm::VideoPlayer> VideoPlayer;
    Handle<ui::Image> Background;
    Handle<ui::Text> Text;
    Handle<ui::Button> TapToSkipButton;
    std::string GameSceneName = "GameScene";

    void ShowDispatchMessage();

    Routine LoadAfterSeconds(float time);
    Routine ShowBackground(float duration);
    Routine ShowText(float afterSeconds, float duration);
    Routine ActivateScene(float afterSeconds);

    const SceneLoad* Load() const { return _loadStatus; }
    // How far the game scene's load is, 0 to 1 for a loading bar (a load held for its activation
    // stops at 0.9); 0 before it starts.
    float LoadFraction() const;
    // Whether the load has come as far as it goes before its activation.
    bool IsLoadReady() const;
    bool IsMessageShown() const { return _messageShown; }
    bool IsActivationRequested() const { return _activationRequested; }

protected:
    // A new designation for the coming run, written into the message text.
    void NameTheRobot();
    // Lets the game scene in; before the load exists the wish is kept and applied when it starts.
    void AllowActivation();

    SceneLoad* _loadStatus = nullptr;

private:
    bool _messageShown = false;
    bool _activationRequested = false;
};
} // namespace gm
