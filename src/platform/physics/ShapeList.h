#pragma once

#include "platform/physics/Affine2.h"

#include <array>
#include <box2d/box2d.h>

namespace gm
{
// The Box2D shapes of one collider in some frame (a body's, or the world's for bounds).
// A capsule needs three (two circles and a box), so the list is small and fixed.
class ShapeList
{
public:
    static constexpr int kCapacity = 3;

    // A circle of `radius` around local `center`, carried through `frame`. Under a
    // non-uniform scale the circle takes the larger axis scale.
    void AddCircle(const Affine2& frame, const Vec2& center, float radius);
    // A box of half size `halfSize` around local `center`, carried through `frame`. A box
    // squashed flat (zero size or scale) becomes a tiny one, which Box2D can still handle.
    void AddBox(const Affine2& frame, const Vec2& center, const Vec2& halfSize);

    int Count() const { return _count; }
    const b2Shape& Shape(int index) const;
    // Exact box around the shapes (without Box2D's polygon skin); false when empty.
    bool Extent(Vec2& min, Vec2& max) const;

private:
    struct Entry
    {
        bool circle = false;
        b2CircleShape circleShape;
        b2PolygonShape polygonShape;
    };
    std::array<Entry, kCapacity> _entries;
    int _count = 0;
};
} // namespace gm
