#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>
#include <vector>

namespace gm
{
namespace ui
{
class Text;
}

// The menu's statistics: lifetime kills and per-run kill bests of the four enemy kinds, read
// from the save each time the screen is shown. Shorter text arrays leave the later kinds out.
class StatsScreen : public Component
{
public:
    std::vector<Handle<ui::Text>> Totals;
    std::vector<Handle<ui::Text>> Bests;

    void Awake() override;
    void OnEnable() override;

private:
    std::vector<std::string> _availableIds;
    std::string _line;
};
} // namespace gm
