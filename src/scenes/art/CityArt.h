#pragma once

#include "platform/render/Sprite.h"

#include <span>
#include <string_view>

namespace gm::art
{
// The backdrop: a sky gradient, the moon, three city layers (0 far, 1 middle, 2 near; each
// tiles seamlessly side to side, 32 units wide, bottom at the sprite's pivot) and the road.
Sprite SkySprite();
Sprite MoonSprite();
Sprite CityLayerSprite(int layer);
// 32 × 3 units, pivot at its top-left: the top edge is the kerb the hero runs on.
Sprite GroundSprite();

// The names on the near layer's shop signs: across the boards, and down the upright blades.
std::span<const std::string_view> BoardSignNames();
std::span<const std::string_view> BladeSignNames();

inline constexpr float kCityTileWidth = 32.0f;
} // namespace gm::art
