/*
 * Turns circles and boxes from local space into Box2D shapes in the given frame, and measures the
 * box around them. The add calls fill a fixed array from the front, replace sizes Box2D could not
 * handle, and silently drop a shape once the array is full. Each entry has room for both kinds,
 * and its circle flag tells Shape and Extent which one was filled.
 */
#include "platform/physics/ShapeList.h"

#include "platform/physics/Box2DConvert.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gm
{
namespace
{
// Box2D welds hull points closer than half a linear slop; keep every edge well above that.
constexpr float kMinimumEdge = 4.0f * b2_linearSlop;
constexpr float kMinimumRadius = b2_linearSlop;
} // namespace

void ShapeList::AddCircle(const Affine2& frame, const Vec2& center, float radius)
{
    if (_count >= kCapacity)
        return;
    Entry& e = _entries[static_cast<std::size_t>(_count++)];
    e.circle = true;
    // The columns are the images of the unit axes, so their lengths are the axis scales: scales 2
    // and 3 turn radius 0.5 into 1.5.
    const float scale = std::max(glm::length(frame.linear[0]), glm::length(frame.linear[1]));
    float r = std::abs(radius) * scale;
    if (!std::isfinite(r) || r < kMinimumRadius)
        r = kMinimumRadius;
    e.circleShape.m_p = ToB2(frame.Apply(center));
    e.circleShape.m_radius = r;
}

void ShapeList::AddBox(const Affine2& frame, const Vec2& center, const Vec2& halfSize)
{
    if (_count >= kCapacity)
        return;
    Entry& e = _entries[static_cast<std::size_t>(_count++)];
    e.circle = false;
    const Vec2 h = glm::abs(halfSize);
    const Vec2 corners[4] = {center + Vec2(-h.x, -h.y), center + Vec2(h.x, -h.y), center + Vec2(h.x, h.y),
                             center + Vec2(-h.x, h.y)};
    b2Vec2 points[4];
    for (int i = 0; i < 4; ++i)
        points[i] = ToB2(frame.Apply(corners[i]));
    const Vec2 edgeA = frame.linear * Vec2(2.0f * h.x, 0.0f);
    const Vec2 edgeB = frame.linear * Vec2(0.0f, 2.0f * h.y);
    const float area = std::abs(edgeA.x * edgeB.y - edgeA.y * edgeB.x);
    // The negated comparisons make NaN count as degenerate. The area test catches a strong shear,
    // where both edges are long but nearly parallel.
    const bool degenerate = !(glm::length(edgeA) >= kMinimumEdge) || !(glm::length(edgeB) >= kMinimumEdge) ||
                            !(area >= kMinimumEdge * kMinimumEdge);
    if (degenerate)
    {
        const Vec2 c = frame.Apply(center);
        const b2Vec2 at = std::isfinite(c.x) && std::isfinite(c.y) ? ToB2(c) : b2Vec2(0.0f, 0.0f);
        e.polygonShape.SetAsBox(kMinimumEdge, kMinimumEdge, at, 0.0f);
        return;
    }
    // Set builds the hull itself, so corners whose order a mirroring frame has reversed are fine.
    e.polygonShape.Set(points, 4);
}

const b2Shape& ShapeList::Shape(int index) const
{
    const Entry& e = _entries[static_cast<std::size_t>(index)];
    if (e.circle)
        return e.circleShape;
    return e.polygonShape;
}

bool ShapeList::Extent(Vec2& min, Vec2& max) const
{
    if (_count == 0)
        return false;
    // Inverted limits, so the first shape replaces both.
    min = Vec2(std::numeric_limits<float>::max());
    max = Vec2(std::numeric_limits<float>::lowest());
    for (int i = 0; i < _count; ++i)
    {
        const Entry& e = _entries[static_cast<std::size_t>(i)];
        if (e.circle)
        {
            const Vec2 c = FromB2(e.circleShape.m_p);
            min = glm::min(min, c - Vec2(e.circleShape.m_radius));
            max = glm::max(max, c + Vec2(e.circleShape.m_radius));
            continue;
        }
        for (int v = 0; v < e.polygonShape.m_count; ++v)
        {
            const Vec2 p = FromB2(e.polygonShape.m_vertices[v]);
            min = glm::min(min, p);
            max = glm::max(max, p);
        }
    }
    return true;
}
} // namespace gm
