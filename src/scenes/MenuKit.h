#pragma once

#include "platform/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string_view>

namespace gm
{
class GameObject;
namespace ui
{
class Button;
class Image;
} // namespace ui

// The pieces the menus are built from, in canvas units of the 1920 × 1080 reference and the
// game's palette: positions are offsets of the pivot from the anchor point of the parent.
namespace menu
{
GameObject& Node(GameObject& parent, std::string_view name, Vec2 anchor, Vec2 position, Vec2 size,
                 Vec2 pivot = {0.5f, 0.5f});
GameObject& FullScreen(GameObject& parent, std::string_view name);
// The box of a button's caption: the button less a margin all round, so a caption grown to the
// player's largest text size still sits clear of the button's edges.
GameObject& CaptionBox(GameObject& button);
// Makes `o` a bold, shadowed label that catches no taps.
ui::Text& Caption(GameObject& o, std::string_view text, float fontSize, ui::Text::Alignment align,
                  Color color, bool wrapWords = true);
ui::Text& Label(GameObject& parent, std::string_view name, std::string_view text, Vec2 position, Vec2 size,
                float fontSize, ui::Text::Alignment align = ui::Text::Alignment::MiddleCenter,
                Color color = Color::Hex(0xf3f0ff));
ui::Image& Picture(GameObject& object, const Sprite& sprite, Color color = Color::White(),
                   bool raycast = false);
ui::Image& PictureNode(GameObject& parent, std::string_view name, const Sprite& sprite, Vec2 position,
                       Vec2 size, Color color = Color::White());
// A sliced button with a centred caption.
ui::Button& Button(GameObject& parent, std::string_view name, std::string_view caption, Vec2 position,
                   Vec2 size, std::function<void()> onClick = {}, Color fill = Color::Hex(0x2f6fd6),
                   float fontSize = 44.0f);
// A full-screen window, switched off: a dim backdrop that takes every tap, a panel named
// "Panel" of `size` with its title. Returns the window.
GameObject& Window(GameObject& canvas, std::string_view name, std::string_view title, Vec2 size);
} // namespace menu
} // namespace gm
