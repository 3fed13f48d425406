#pragma once

#include "platform/render/ImagePainter.h"
#include "platform/render/Sprite.h"

#include <functional>
#include <string>
#include <string_view>

namespace gm::art
{
using Painting = std::function<void(ImagePainter&, int w, int h)>;

// Declares a texture under its name the first time it is asked for and paints it when it is
// first drawn (or ahead of that, on the asset baker); later calls return the same sprite. The
// painting runs later and maybe on another thread, so it must hold copies of what it uses
// (capture by value), never references to the caller's locals.
Sprite PaintedSprite(std::string_view name, int width, int height, float pixelsPerUnit, Vec2 pivot,
                     Painting paint);
} // namespace gm::art
