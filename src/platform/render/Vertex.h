#pragma once

#include "platform/Math.h"
#include "platform/render/Color.h"

namespace gm
{
// One corner of a triangle: position in target pixels (origin lower-left, y up), texture
// coordinate (u right, v down from the top of the texture) and colour.
struct Vertex
{
    Vec2 position{0.0f};
    Vec2 uv{0.0f};
    Color color;
};
} // namespace gm
