#include "scenes/art/DistanceLabel.h"

#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "run/LevelManager.h"

#include <cmath>
#include <fmt/format.h>

namespace gm::art
{
void DistanceLabel::LateUpdate()
{
    auto* text = GetComponent<ui::Text>();
    if (!text)
        return;
    const LevelManager* level = LevelManager::Registered();
    const long metres = level ? std::lround(level->DistanceTraveled) : 0;
    if (metres == _shown)
        return;
    _shown = metres;
    _text.clear();
    fmt::format_to(std::back_inserter(_text), "{} m", metres);
    text->SetText(_text);
}
} // namespace gm::art
