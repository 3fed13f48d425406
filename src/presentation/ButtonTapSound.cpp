/*
 * On waking, subscribes to the click of the button on the same object; each click then asks the
 * sound manager for a one-shot effect at this object's position.
 */
#include "presentation/ButtonTapSound.h"

#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "presentation/SoundManager.h"

namespace gm
{
void ButtonTapSound::Awake()
{
    _button = GetComponent<ui::Button>();
    if (!_button)
    {
        log::Warn("ButtonTapSound on \"{}\" has no Button to listen to", GetGameObject().Name());
        return;
    }
    _button->OnClick.AddListener(
        [self = Handle<ButtonTapSound>(this)]
        {
            // The handle is empty once this component is gone, so a late click does nothing.
            if (self)
                self->PlayTap();
        });
}

void ButtonTapSound::PlayTap()
{
    if (!TapSound)
        return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(TapSound, GetTransform().Position(), false, true);
}
} // namespace gm
