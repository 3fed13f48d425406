/*
 * Formats the registered level's distance late in the frame and calls SetText only when the string
 * has changed; with no level it shows "0 m".
 */
#include "scenes/art/DistanceLabel.h"

#include "platform/core/GameObject.h"
#include "platform/format/NetFormat.h"
#include "platform/ui/Text.h"
#include "run/LevelManager.h"

namespace gm::art
{
void DistanceLabel::LateUpdate()
{
    auto* text = GetComponent<ui::Text>();
    if (!text)
        return;
    const LevelManager* level = LevelManager::Registered();
    NetFormat::FormatTo(_scratch, "{0:0} m", level ? level->DistanceTraveled : 0.0f);
    if (_scratch == _text)
        return;
    _text.swap(_scratch);
    text->SetText(_text);
}
} // namespace gm::art
