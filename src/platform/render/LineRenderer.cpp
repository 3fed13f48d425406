/*
 * Keeps a list of points and, on Render, turns it into one triangle mesh in target pixels, handed
 * to the renderer in a single call. Render and GetWorldBounds both read points through WorldPoint,
 * so they agree on which space the points are in. The mesh is scratch, rebuilt from the points on
 * each draw.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/IRenderer.h"
#include "platform/render/RenderContext.h"

#include <algorithm>

namespace gm
{
void LineRenderer::SetPositionCount(int count)
{
    // Resizing keeps the points that still fit; a negative count empties the list.
    _positions.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, const Vec3& position)
{
    if (index >= 0 && static_cast<std::size_t>(index) < _positions.size())
        _positions[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < _positions.size()
               ? _positions[static_cast<std::size_t>(index)]
               : Vec3(0.0f);
}

Vec3 LineRenderer::WorldPoint(std::size_t i) const
{
    return UseWorldSpace ? _positions[i] : GetTransform().TransformPoint(_positions[i]);
}

void LineRenderer::Render(const RenderContext& ctx)
{
    const std::size_t n = _positions.size();
    // One point spans no segment, and stopping here also keeps `last` from being zero in the
    // divisions below.
    if (n < 2)
        return;
    _mesh.Clear();
    const float last = static_cast<float>(n - 1);
    // Points in world space stay where they were put; local ones go with the object.
    auto drawn = [&](std::size_t i) { return UseWorldSpace ? WorldPoint(i) : ctx.Drawn(WorldPoint(i)); };
    Vec2 a = ctx.WorldToPixel(drawn(0));
    for (std::size_t i = 1; i < n; ++i)
    {
        const Vec2 b = ctx.WorldToPixel(drawn(i));
        // Fractions go by point index, not by distance. With three points and widths 0.1 to 0.3,
        // the segments run 0 to 0.5 and 0.5 to 1, so they are drawn 0.2 and 0.3 wide.
        const float t0 = static_cast<float>(i - 1) / last, t1 = static_cast<float>(i) / last;
        // Both ends of a segment take the wider of its two widths, so joints show no notch.
        const float w =
            std::max(Lerp(StartWidth, EndWidth, t0), Lerp(StartWidth, EndWidth, t1)) * ctx.pixelsPerUnit;
        _mesh.AddLine(a, b, w, Color::Lerp(StartColor, EndColor, t0), Color::Lerp(StartColor, EndColor, t1));
        a = b;
    }
    ctx.renderer.DrawTriangles(nullptr, _mesh.vertices, _mesh.indices, Effects());
}

bool LineRenderer::GetWorldBounds(Bounds& out) const
{
    if (_positions.empty())
        return false;
    Vec3 lo = WorldPoint(0), hi = lo;
    for (std::size_t i = 1; i < _positions.size(); ++i)
    {
        lo = glm::min(lo, WorldPoint(i));
        hi = glm::max(hi, WorldPoint(i));
    }
    // The band reaches half its width to either side of the points, so the wider end covers the
    // whole line.
    const float pad = std::max(StartWidth, EndWidth) * 0.5f;
    out = Bounds::FromMinMax(lo - Vec3(pad, pad, 0.0f), hi + Vec3(pad, pad, 0.0f));
    return true;
}
} // namespace gm
