#pragma once

#include "platform/Math.h"
#include "platform/render/Color.h"
#include "platform/ui/Text.h"
#include "scenes/art/Palette.h"

#include <string_view>

namespace gm
{
class GameObject;
struct Sprite;
namespace ui
{
class Image;
}

// What the in-game layers (the HUD and the run-end screens) are built from, on the 1920x1080
// reference canvas.
namespace hudkit
{
// A child placed by anchor, position, size and pivot; one stretched over its parent.
GameObject& Node(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                 Vec2 pivot = {0.5f, 0.5f});
GameObject& FullScreen(GameObject& parent, const char* name);
// A bold, shadowed, one-line label that catches no taps.
ui::Text& Label(GameObject& o, std::string_view text, float size, ui::Text::Alignment align,
                Color color = art::palette::kRobotArmour);
ui::Image& Picture(GameObject& o, const Sprite& sprite, Color color = Color::White(), bool raycast = false);
} // namespace hudkit
} // namespace gm
