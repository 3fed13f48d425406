#pragma once

#include "platform/core/Singleton.h"

#include <string_view>

namespace gm
{
// Turns the on-screen and keyboard buttons into actions on every live character.
// Each frame it polls the buttons "Pause", "MainAction", "Left", "Right", "Up", "Down".
class InputManager : public SceneSingleton<InputManager>
{
public:
    void Update() override;

    virtual void PauseButtonDown();
    virtual void PauseButtonUp() {}
    virtual void PauseButtonPressed() {}
    virtual void MainActionButtonDown();
    virtual void MainActionButtonUp();
    virtual void MainActionButtonPressed();
    virtual void LeftButtonDown();
    virtual void LeftButtonUp();
    virtual void LeftButtonPressed();
    virtual void RightButtonDown();
    virtual void RightButtonUp();
    virtual void RightButtonPressed();
    virtual void UpButtonDown();
    virtual void UpButtonUp();
    virtual void UpButtonPressed();
    virtual void DownButtonDown();
    virtual void DownButtonUp();
    virtual void DownButtonPressed();

    // Calls the operation of that name ("LeftButtonDown"); false when there is none.
    bool Invoke(std::string_view operation);
};
} // namespace gm
