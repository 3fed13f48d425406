#pragma once

#include "platform/render/Sprite.h"

namespace gm::art
{
// The store's pictures, 128 × 128 texture pixels, drawn in the palette.
enum class StoreIcon
{
    Turbo,   // a lightning bolt
    Armor,   // a shield
    Health,  // a repair kit
    Time,    // an hourglass of anti-virus
    Revive,  // the robot's head with a spark
    CoinGun, // a gun with a coin
    LockClosed,
    LockOpen,
    CoinsSmall,
    CoinsMedium,
    CoinsLarge,
    Shine, // a four-point star, white (tint it)
    Gift,  // the daily reward box
};
Sprite StoreSprite(StoreIcon icon);
// A vertical sky-to-horizon backdrop for the menus.
Sprite MenuBackdropSprite();
} // namespace gm::art
