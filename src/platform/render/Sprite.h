#pragma once

#include "platform/Math.h"

namespace gm
{
class Texture;

// A picture cut from a texture: its region (normalised, u to the right, v down from the top),
// its size in texture pixels, its pivot (normalised, (0, 0) the lower-left corner) and how
// many of its pixels make one world unit.
struct Sprite
{
    const Texture* texture = nullptr;
    Vec2 uvMin{0.0f, 0.0f};
    Vec2 uvMax{1.0f, 1.0f};
    Vec2 sizePixels{0.0f};
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    // For nine-slice drawing: the unstretched margins in texture pixels (left, bottom, right, top).
    glm::vec4 border{0.0f};

    explicit operator bool() const { return texture != nullptr; }
    Vec2 WorldSize() const { return pixelsPerUnit > 0.0f ? sizePixels / pixelsPerUnit : Vec2(0.0f); }

    // The whole texture as one sprite.
    static Sprite Whole(const Texture& texture, float pixelsPerUnit = 100.0f, Vec2 pivot = {0.5f, 0.5f});
};
} // namespace gm
