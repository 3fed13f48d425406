/*
 * Supplies a box centred on the collider's origin, given to the shape list as half extents.
 */
#include "platform/physics/BoxCollider2D.h"

namespace gm
{
void BoxCollider2D::SetSize(const Vec2& size)
{
    _size = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(const Affine2& frame, ShapeList& out) const
{
    out.AddBox(frame, Vec2(0.0f), _size * 0.5f);
}
} // namespace gm
