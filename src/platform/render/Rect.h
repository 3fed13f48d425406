#pragma once

#include "platform/Math.h"

namespace gm
{
// An axis-aligned rectangle: x, y of its lower-left corner (y up), width and height.
struct Rect
{
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 Size() const { return {width, height}; }
    // Edges included on the low side, excluded on the high side, so neighbours do not both claim a point.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool Overlaps(const Rect& o) const
    {
        return x < o.XMax() && o.x < XMax() && y < o.YMax() && o.y < YMax();
    }
    Rect Intersect(const Rect& o) const;
    bool operator==(const Rect&) const = default;

    static Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
};

// The largest rectangle of the given aspect (width / height) centred in a `width` x `height`
// area: the game's view inside a window of any shape, with bars on the spare sides.
Rect Letterbox(float width, float height, float aspect);
} // namespace gm
