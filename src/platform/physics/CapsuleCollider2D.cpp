/*
 * Builds a capsule from two end circles and a box between them, or from one circle when no
 * straight part is left.
 */
#include "platform/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace gm
{
void CapsuleCollider2D::SetSize(const Vec2& size)
{
    _size = size;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction)
{
    _direction = direction;
    ShapeChanged();
}

void CapsuleCollider2D::BuildShapes(const Affine2& frame, ShapeList& out) const
{
    const bool vertical = _direction == CapsuleDirection2D::Vertical;
    const float width = std::abs(vertical ? _size.x : _size.y);
    const float length = std::abs(vertical ? _size.y : _size.x);
    const float radius = width * 0.5f;
    // Vertical, a size of 0.5 by 1 gives radius 0.25 and a straight half of 0.25; 1 by 0.5 clamps
    // to 0 and becomes a circle of radius 0.5.
    const float halfStraight = std::max(0.0f, length * 0.5f - radius);
    if (halfStraight <= 0.0f)
    {
        out.AddCircle(frame, Vec2(0.0f), radius);
        return;
    }
    const Vec2 axis = vertical ? Vec2(0.0f, 1.0f) : Vec2(1.0f, 0.0f);
    out.AddCircle(frame, axis * halfStraight, radius);
    out.AddCircle(frame, -axis * halfStraight, radius);
    out.AddBox(frame, Vec2(0.0f), vertical ? Vec2(radius, halfStraight) : Vec2(halfStraight, radius));
}
} // namespace gm
