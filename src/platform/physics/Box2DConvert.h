#pragma once

#include "platform/Math.h"

#include <box2d/box2d.h>

namespace gm
{
// One world unit is one Box2D metre, so conversions are plain copies.
inline b2Vec2 ToB2(const Vec2& v)
{
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v)
{
    return {v.x, v.y};
}
} // namespace gm
