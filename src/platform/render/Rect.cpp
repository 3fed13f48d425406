/*
 * Finds the overlap of two rectangles and fits a view of fixed aspect into an area, clamping sizes
 * at zero.
 */
#include "platform/render/Rect.h"

#include <algorithm>

namespace gm
{
Rect Rect::Intersect(const Rect& o) const
{
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect Letterbox(float width, float height, float aspect)
{
    if (width <= 0.0f || height <= 0.0f || aspect <= 0.0f)
        return {0, 0, std::max(width, 0.0f), std::max(height, 0.0f)};
    // Full width is tried first, then full height. For 1000 x 500 at 16:9, 562.5 is too tall, so
    // the view becomes 889 x 500 at x = 55, the odd pixel going right.
    float w = width, h = width / aspect;
    if (h > height)
    {
        h = height;
        w = height * aspect;
    }
    // Whole pixels, so the bars and the view never share a blended column.
    w = static_cast<float>(static_cast<int>(w + 0.5f));
    h = static_cast<float>(static_cast<int>(h + 0.5f));
    const float x = static_cast<float>(static_cast<int>((width - w) * 0.5f));
    const float y = static_cast<float>(static_cast<int>((height - h) * 0.5f));
    return {x, y, w, h};
}
} // namespace gm
