/*
 * Awake loads the player settings from the engine's data folder through LoadOnce.
 */
#include "presentation/ControlSettingsLoader.h"

#include "platform/Engine.h"
#include "platform/PlayerSettings.h"

namespace gm
{
void ControlSettingsLoader::Awake()
{
    PlayerSettings::Current().LoadOnce(GetEngine().GetPaths().dataDir);
}
} // namespace gm
