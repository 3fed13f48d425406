/*
 * Fills the Text on the same object with the full version once, in Awake; without a Text it only
 * logs a warning.
 */
#include "services/VersionVisualizer.h"

#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "services/AppVersion.h"

namespace gm
{
void VersionVisualizer::Awake()
{
    if (auto* text = GetComponent<ui::Text>())
        text->SetText(AppVersion::GetFullVersion());
    else
        log::Warn("VersionVisualizer on \"{}\" has no Text to fill", GetGameObject().Name());
}
} // namespace gm
