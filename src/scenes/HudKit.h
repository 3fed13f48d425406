#pragma once

#include "scenes/MenuKit.h"
#include "scenes/art/Palette.h"

#include <string_view>

namespace gm
{
// What the in-game layers (the HUD and the run-end screens) are built from, on the 1920x1080
// reference canvas: the menus' pieces, and a label of one line.
namespace hudkit
{
using menu::FullScreen;
using menu::Node;
using menu::Picture;

// A bold, shadowed, one-line label that catches no taps.
inline ui::Text& Label(GameObject& o, std::string_view text, float size, ui::Text::Alignment align,
                       Color color = art::palette::kRobotArmour)
{
    return menu::Caption(o, text, size, align, color, false);
}
} // namespace hudkit
} // namespace gm
