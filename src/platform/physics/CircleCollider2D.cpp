/*
 * Supplies one circle at the collider's origin and asks for a reshape when its radius changes.
 */
#include "platform/physics/CircleCollider2D.h"

namespace gm
{
void CircleCollider2D::SetRadius(float radius)
{
    _radius = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(const Affine2& frame, ShapeList& out) const
{
    out.AddCircle(frame, Vec2(0.0f), _radius);
}
} // namespace gm
