/*
 * Turns a local box into world bounds, halving the scaled size into extents.
 */
#include "scenes/StretchBounds.h"

#include "platform/core/Transform.h"

namespace gm
{
bool StretchBounds::GetWorldBounds(Bounds& out) const
{
    const Transform& t = GetTransform();
    out = Bounds{t.TransformPoint(Center), Size * t.LossyScale() * 0.5f};
    return true;
}
} // namespace gm
