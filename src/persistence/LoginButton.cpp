/*
 * Signs the player in and swaps this object for the cloud-save panel on success. Awake finds the
 * button and activates the services before OnEnable or a click asks them to authenticate. Both
 * kinds of attempt report to HandleGoogleSignInResult.
 */
#include "persistence/LoginButton.h"

#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Button.h"

namespace gm
{
IGameServices& LoginButton::Services() const
{
    return GetEngine().Services().GameServices();
}

void LoginButton::Awake()
{
    _button = GetComponent<ui::Button>();
    // The client is the platform's, once per launch of the app, whichever button comes first.
    if (!Services().IsActivated())
        Services().Activate();
}

void LoginButton::Start()
{
    if (!_button)
        return;
    // The callbacks hold a handle, not a bare pointer, because the component may be gone by the
    // time a click or an answer arrives.
    Handle<LoginButton> self(this);
    _button->OnClick.AddListener(
        [self]
        {
            if (!self)
                return;
            // Blocks a second tap while the request runs; both outcomes in
            // HandleGoogleSignInResult switch it back on.
            self->_button->Interactable = false;
            self->Services().Authenticate(false,
                                          [self](SignInStatus status)
                                          {
                                              if (self)
                                                  self->HandleGoogleSignInResult(status);
                                          });
        });
}

void LoginButton::OnEnable()
{
    if (Services().IsAuthenticated())
        ShowCloudSavePanel();
    Handle<LoginButton> self(this);
    Services().Authenticate(true,
                            [self](SignInStatus status)
                            {
                                if (self)
                                    self->HandleGoogleSignInResult(status);
                            });
}

void LoginButton::HandleGoogleSignInResult(SignInStatus result)
{
    if (result == SignInStatus::Success)
    {
        ShowCloudSavePanel();
        return;
    }
    if (_button)
        _button->Interactable = true;
    log::Info("Sign-in: {}", SignInStatusName(result));
}

void LoginButton::ShowCloudSavePanel()
{
    GetGameObject().SetActive(false);
    if (CloudSavePanel)
        CloudSavePanel->SetActive(true);
    // Done although the button is now hidden: it must be usable when it is shown again.
    if (_button)
        _button->Interactable = true;
}
} // namespace gm
