/*
 * Each time it is enabled, asks the sound manager for a one-shot effect at its position.
 */
#include "presentation/OnEnableSound.h"

#include "platform/core/Transform.h"
#include "presentation/SoundManager.h"

namespace gm
{
void OnEnableSound::OnEnable()
{
    if (!EnableSound)
        return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(EnableSound, GetTransform().Position(), false, true);
}
} // namespace gm
