#pragma once

#include "platform/physics/Collider2D.h"

namespace gm
{
// A circle of `Radius` world units (times the larger of the object's x and y scales).
class CircleCollider2D : public Collider2D
{
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    void BuildShapes(const Affine2& frame, ShapeList& out) const override;

private:
    float _radius = 0.5f;
};
} // namespace gm
