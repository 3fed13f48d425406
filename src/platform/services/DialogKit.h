#pragma once

#include "platform/Math.h"
#include "platform/render/Color.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string_view>

namespace gm
{
class Engine;
class GameObject;
class Scene;
namespace ui
{
class Button;
}

// The parts the desktop service sandboxes draw their dialogs with: a full-screen layer that
// takes every pointer (the game beneath gets none while a dialog is up), cards, labels and
// buttons. Positions and sizes are canvas units of the 1920 × 1080 reference, offsets from
// the centre of the parent.
namespace dialog
{
inline constexpr Color kShade = Color::Hex(0x05040c, 0.78f);
inline constexpr Color kCard = Color::Hex(0x231d44);
inline constexpr Color kCardEdge = Color::Hex(0x6cff8e);
inline constexpr Color kButton = Color::Hex(0x3b3170);
inline constexpr Color kAccent = Color::Hex(0x2f8f4e);
inline constexpr Color kText = Color::Hex(0xf2f0ff);
inline constexpr Color kMuted = Color::Hex(0xb8b2d9);

// A layer of its own in the persistent scene, above the game's canvases, so it survives a
// scene load while it is open. Destroy the returned object to close it.
GameObject& OpenLayer(Engine& engine, std::string_view name, int sortOrder = 1000);
// The same in a given scene (a game dialog that goes with its scene). Returns the shade.
GameObject& OpenLayer(Scene& scene, std::string_view name, int sortOrder = 1000);
// A card with a thin bright edge.
GameObject& Card(GameObject& parent, Vec2 size, Vec2 offset = {0.0f, 0.0f}, Color fill = kCard);
ui::Text& Label(GameObject& parent, std::string_view text, Vec2 offset, Vec2 size, float fontSize = 40.0f,
                ui::Text::Alignment align = ui::Text::Alignment::MiddleCenter, Color color = kText);
ui::Button& Button(GameObject& parent, std::string_view label, Vec2 offset, Vec2 size,
                   std::function<void()> onClick, Color fill = kButton);
} // namespace dialog
} // namespace gm
