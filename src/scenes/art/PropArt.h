#pragma once

#include "platform/render/Sprite.h"

namespace gm::art
{
// Street props scrolling past on the pavement, pivot at the bottom centre: a street lamp
// (0.7 × 5 units, its light near the top), a burnt-out car (4 × 1.6), a bin (0.8 × 1.1).
Sprite StreetLampSprite();
Sprite CarWreckSprite();
Sprite TrashBinSprite();
// A pole with a lit flag reading BEST, standing on the road (pivot at its foot).
Sprite BestFlagSprite();
// What a green zombie leaves when it splats (1.8 × 0.45, pivot at the bottom centre).
Sprite SplatSprite();
} // namespace gm::art
