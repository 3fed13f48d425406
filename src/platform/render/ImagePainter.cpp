/*
 * Paints shapes by turning a signed distance at each pixel centre into coverage and blending a
 * straight-alpha colour over the image. Most shapes supply just a distance function and a bounding
 * box to FillDistance, which ends in Blend; the glow and the gradient work out their own strength
 * or colour and call Blend directly. Clear and EraseRect overwrite pixels instead. Loops are
 * clipped to the image, so shapes may hang over its edges.
 */
#include "platform/render/ImagePainter.h"

#include <algorithm>
#include <cmath>

namespace gm
{
namespace
{
// The box is shrunk by radius, the length term measures outside that core, the min term gives the
// negative depth inside it, and subtracting radius grows the shape back with round corners. With
// half (10, 5), radius 0 and p at the centre, q is (-10, -5) and the result is -5.
float BoxDistance(Vec2 p, Vec2 centre, Vec2 half, float radius)
{
    const Vec2 q = glm::abs(p - centre) - (half - Vec2(radius));
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b)
{
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    // Clamping the projection to the end points is what rounds a line's ends; a zero-length
    // segment is measured as a point, avoiding a division by zero.
    const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h);
}
} // namespace

void ImagePainter::Blend(int x, int y, const Color& c, float coverage)
{
    if (!_image.InBounds(x, y) || coverage <= 0.0f)
        return;
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f)
        return;
    uint32_t& px = _image.At(x, y);
    const Color d = Color::FromRgba8(px);
    const float outA = a + d.a * (1.0f - a);
    if (outA <= 0.0f)
        return;
    // The old colour counts only for what the new one leaves uncovered, and dividing by outA
    // undoes the alpha weighting. Half-covered opaque red over a transparent pixel gives k = 0 and
    // outA = 0.5, so the red stays full instead of darkening.
    const float k = d.a * (1.0f - a);
    const Color o{(c.r * a + d.r * k) / outA, (c.g * a + d.g * k) / outA, (c.b * a + d.b * k) / outA, outA};
    px = o.ToRgba8();
}

void ImagePainter::Clear(const Color& color)
{
    std::fill(_image.pixels.begin(), _image.pixels.end(), color.ToRgba8());
}

void ImagePainter::FillDistance(float x0, float y0, float x1, float y1,
                                const std::function<float(Vec2)>& distance, const Color& color)
{
    // The box grows by a pixel so the soft edge just outside the shape is not cut off.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0 - 1.0f)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0 - 1.0f)));
    const int ix1 = std::min(_image.width, static_cast<int>(std::ceil(x1 + 1.0f)));
    const int iy1 = std::min(_image.height, static_cast<int>(std::ceil(y1 + 1.0f)));
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x)
        {
            const float d = distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // Coverage falls over one pixel centred on the edge: d = -0.5 gives 1, d = 0 gives 0.5
            // and d = 0.5 gives 0.
            Blend(x, y, color, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

void ImagePainter::EraseRect(float x, float y, float w, float h)
{
    const int x0 = std::max(0, static_cast<int>(x)), y0 = std::max(0, static_cast<int>(y));
    const int x1 = std::min(_image.width, static_cast<int>(x + w)),
              y1 = std::min(_image.height, static_cast<int>(y + h));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px)
            _image.At(px, py) = 0;
}

void ImagePainter::FillRect(float x, float y, float w, float h, const Color& color)
{
    FillRoundedRect(x, y, w, h, 0.0f, color);
}

void ImagePainter::FillRoundedRect(float x, float y, float w, float h, float radius, const Color& color)
{
    const Vec2 centre(x + w * 0.5f, y + h * 0.5f), half(w * 0.5f, h * 0.5f);
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    FillDistance(
        x, y, x + w, y + h, [&](Vec2 p) { return BoxDistance(p, centre, half, r); }, color);
}

void ImagePainter::StrokeRoundedRect(float x, float y, float w, float h, float radius, float width,
                                     const Color& color)
{
    const Vec2 centre(x + w * 0.5f, y + h * 0.5f), half(w * 0.5f, h * 0.5f);
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    // The absolute distance turns the outline into a band reaching half of width to either side of
    // the edge.
    FillDistance(
        x - width, y - width, x + w + width, y + h + width,
        [&](Vec2 p) { return std::fabs(BoxDistance(p, centre, half, r)) - width * 0.5f; }, color);
}

void ImagePainter::FillCircle(float cx, float cy, float r, const Color& color)
{
    FillDistance(
        cx - r, cy - r, cx + r, cy + r, [&](Vec2 p) { return glm::length(p - Vec2(cx, cy)) - r; }, color);
}

void ImagePainter::StrokeCircle(float cx, float cy, float r, float width, const Color& color)
{
    const float e = r + width;
    FillDistance(
        cx - e, cy - e, cx + e, cy + e,
        [&](Vec2 p) { return std::fabs(glm::length(p - Vec2(cx, cy)) - r) - width * 0.5f; }, color);
}

void ImagePainter::FillEllipse(float cx, float cy, float rx, float ry, const Color& color)
{
    // Scaled circle distance, corrected by the gradient so the edge stays about a pixel wide.
    FillDistance(
        cx - rx, cy - ry, cx + rx, cy + ry,
        [&](Vec2 p)
        {
            const Vec2 q((p.x - cx) / std::max(rx, 1e-3f), (p.y - cy) / std::max(ry, 1e-3f));
            const float k = glm::length(q);
            const Vec2 g(q.x / std::max(rx, 1e-3f), q.y / std::max(ry, 1e-3f));
            const float gl = glm::length(g);
            // At the centre the gradient vanishes, so the shorter radius stands in as the depth.
            // Elsewhere, with rx = 10 and a point 12 to the right, k = 1.2 and gl = 0.12, giving 2
            // pixels outside.
            return gl > 1e-6f ? (k - 1.0f) * k / gl : -std::min(rx, ry);
        },
        color);
}

void ImagePainter::FillPolygon(std::span<const Vec2> pts, const Color& color)
{
    if (pts.size() < 3)
        return;
    Vec2 lo = pts[0], hi = pts[0];
    for (Vec2 p : pts)
    {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    FillDistance(
        lo.x, lo.y, hi.x, hi.y,
        [&](Vec2 p)
        {
            float d = 1e30f;
            bool inside = false;
            for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
            {
                const Vec2 a = pts[i], b = pts[j];
                d = std::min(d, SegmentDistance(p, a, b));
                // A ray to the right flips inside at each edge it crosses. Comparing both ends
                // with the same strict test gives a shared vertex one consistent side and skips
                // horizontal edges, so the division never sees equal y values.
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            return inside ? -d : d;
        },
        color);
}

void ImagePainter::Line(Vec2 a, Vec2 b, float width, const Color& color)
{
    const float r = width * 0.5f;
    FillDistance(
        std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r,
        [&](Vec2 p) { return SegmentDistance(p, a, b) - r; }, color);
}

void ImagePainter::RadialGlow(float cx, float cy, float r, const Color& color)
{
    const int x0 = std::max(0, static_cast<int>(cx - r)), y0 = std::max(0, static_cast<int>(cy - r));
    const int x1 = std::min(_image.width, static_cast<int>(std::ceil(cx + r)));
    const int y1 = std::min(_image.height, static_cast<int>(std::ceil(cy + r)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const float d =
                glm::length(Vec2(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy)) / r;
            const float k = std::clamp(1.0f - d, 0.0f, 1.0f);
            // Squaring the linear falloff makes it fade gently at the rim: halfway out k = 0.5 and
            // the coverage is 0.25.
            Blend(x, y, color, k * k);
        }
}

void ImagePainter::VerticalGradient(float x, float y, float w, float h, const Color& top, const Color& bottom)
{
    const int ix0 = std::max(0, static_cast<int>(x)), iy0 = std::max(0, static_cast<int>(y));
    const int ix1 = std::min(_image.width, static_cast<int>(x + w)),
              iy1 = std::min(_image.height, static_cast<int>(y + h));
    for (int py = iy0; py < iy1; ++py)
    {
        // Dividing by h - 1 lets the last row reach the bottom colour: with y = 0 and h = 5, rows
        // 0 to 4 give t from 0 to 1 in steps of 0.25.
        const float t = h > 1.0f ? (static_cast<float>(py) - y) / (h - 1.0f) : 0.0f;
        const Color c = Color::Lerp(top, bottom, std::clamp(t, 0.0f, 1.0f));
        for (int px = ix0; px < ix1; ++px)
            Blend(px, py, c, 1.0f);
    }
}
} // namespace gm
