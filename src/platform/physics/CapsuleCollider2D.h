#pragma once

#include "platform/physics/Collider2D.h"

namespace gm
{
enum class CapsuleDirection2D
{
    Vertical,
    Horizontal,
};

// A box with round ends, `Size` world units overall. Along its direction the ends are
// half circles as wide as the capsule; a capsule no longer than it is wide is a circle of
// that width.
class CapsuleCollider2D : public Collider2D
{
public:
    Vec2 Size() const { return _size; }
    void SetSize(const Vec2& size);
    CapsuleDirection2D Direction() const { return _direction; }
    void SetDirection(CapsuleDirection2D direction);

protected:
    void BuildShapes(const Affine2& frame, ShapeList& out) const override;

private:
    Vec2 _size{0.5f, 1.0f};
    CapsuleDirection2D _direction = CapsuleDirection2D::Vertical;
};
} // namespace gm
