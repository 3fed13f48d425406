#pragma once

#include "platform/render/ImagePainter.h"
#include "platform/render/Sprite.h"

#include <functional>
#include <string>
#include <string_view>

namespace gm::art
{
// Paints a texture once, the first time it is asked for, and keeps it under its name;
// later calls return the same sprite without painting.
Sprite PaintedSprite(std::string_view name, int width, int height, float pixelsPerUnit, Vec2 pivot,
                     const std::function<void(ImagePainter&, int w, int h)>& paint);
} // namespace gm::art
