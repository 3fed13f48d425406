#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/services/IGameServices.h"

namespace gm
{
namespace ui
{
class Button;
}

// The sign-in button of the menus: shown while signed out. It sets the game-services client
// up once per launch, signs in silently whenever it is switched on, and with a prompt when
// tapped; a successful sign-in swaps it for the cloud-save panel.
class LoginButton : public Component
{
public:
    Handle<GameObject> CloudSavePanel;

    void HandleGoogleSignInResult(SignInStatus result);
    void ShowCloudSavePanel();

    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    IGameServices& Services() const;

    Handle<ui::Button> _button;
};
} // namespace gm
