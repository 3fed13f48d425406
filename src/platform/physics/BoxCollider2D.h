#pragma once

#include "platform/physics/Collider2D.h"

namespace gm
{
// A box of `Size` world units (before the object's scale), centred on the offset.
class BoxCollider2D : public Collider2D
{
public:
    Vec2 Size() const { return _size; }
    void SetSize(const Vec2& size);

protected:
    void BuildShapes(const Affine2& frame, ShapeList& out) const override;

private:
    Vec2 _size{1.0f, 1.0f};
};
} // namespace gm
