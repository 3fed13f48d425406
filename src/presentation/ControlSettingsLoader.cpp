/*
 * Has the shared player settings load once from the engine's data folder.
 */
#include "presentation/ControlSettingsLoader.h"

#include "platform/core/Engine.h"
#include "platform/files/PlayerSettings.h"

namespace gm
{
void ControlSettingsLoader::Awake()
{
    PlayerSettings::Current().LoadOnce(GetEngine().GetPaths().dataDir);
}
} // namespace gm
