/*
 * Turns sprites, lines, rectangles and images into tinted, textured triangles appended to one
 * vertex list and one index list. Nearly every shape ends in AddQuad; a radial fill writes its own
 * triangle fan. AddImage chooses between a plain, nine-sliced, cropped or radial picture.
 * Positions have y up while v grows downward from the top of the texture, so lower corners take
 * the larger v throughout.
 */
#include "platform/render/Mesh.h"

#include "platform/render/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gm
{
SpriteDraw SpriteDraw::From(const Sprite& sprite, Vec2 position, Vec2 size, float rotation, const Color& tint)
{
    SpriteDraw d;
    d.texture = sprite.texture;
    d.uvMin = sprite.uvMin;
    d.uvMax = sprite.uvMax;
    d.position = position;
    d.size = size;
    d.pivot = sprite.pivot;
    d.rotation = rotation;
    d.tint = tint;
    return d;
}

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d)
{
    // Taken before the pushes, since indices count from the start of the whole mesh. With 8
    // vertices already present the quad adds 8, 9, 10 and 8, 10, 11.
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    vertices.push_back(d);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices.push_back(base + i);
}

void Mesh::AddSprite(const SpriteDraw& s)
{
    // Corners are measured from the pivot, so the rotation turns about it and the pivot lands on
    // position. A width of 10 with pivot 0.25 runs from -2.5 to 7.5.
    const float x0 = -s.pivot.x * s.size.x, x1 = (1.0f - s.pivot.x) * s.size.x;
    const float y0 = -s.pivot.y * s.size.y, y1 = (1.0f - s.pivot.y) * s.size.y;
    const float c = std::cos(s.rotation), sn = std::sin(s.rotation);
    auto place = [&](float x, float y)
    { return Vec2(s.position.x + x * c - y * sn, s.position.y + x * sn + y * c); };
    float u0 = s.uvMin.x, u1 = s.uvMax.x, vTop = s.uvMin.y, vBottom = s.uvMax.y;
    // Flipping swaps texture coordinates and leaves the corners alone, so the sprite keeps its
    // place and its winding.
    if (s.flipX)
        std::swap(u0, u1);
    if (s.flipY)
        std::swap(vTop, vBottom);
    AddQuad({place(x0, y0), {u0, vBottom}, s.tint}, {place(x1, y0), {u1, vBottom}, s.tint},
            {place(x1, y1), {u1, vTop}, s.tint}, {place(x0, y1), {u0, vTop}, s.tint});
}

void Mesh::AddLine(Vec2 a, Vec2 b, float width, const Color& ca, const Color& cb)
{
    const Vec2 d = b - a;
    const float len = glm::length(d);
    // The length test also guards the division by len below.
    if (len <= 1e-6f || width <= 0.0f)
        return;
    // Half the width along the line's left normal. From (0, 0) to (10, 0) with width 2, n is (0,
    // 1) and the quad covers y from -1 to 1.
    const Vec2 n = Vec2(-d.y, d.x) / len * (width * 0.5f);
    AddQuad({a - n, {0, 1}, ca}, {b - n, {1, 1}, cb}, {b + n, {1, 0}, cb}, {a + n, {0, 0}, ca});
}

void Mesh::AddRect(const Rect& r, const Color& color, Vec2 uvMin, Vec2 uvMax)
{
    AddQuad({{r.x, r.y}, {uvMin.x, uvMax.y}, color}, {{r.XMax(), r.y}, {uvMax.x, uvMax.y}, color},
            {{r.XMax(), r.YMax()}, {uvMax.x, uvMin.y}, color}, {{r.x, r.YMax()}, {uvMin.x, uvMin.y}, color});
}

namespace
{
// Texture coordinate of a point of the image rectangle.
Vec2 UvAt(const ImageDraw& img, Vec2 p)
{
    const Rect& r = img.rect;
    const float fx = r.width > 0.0f ? (p.x - r.x) / r.width : 0.0f;
    // Measured down from the top edge to match v; a flat rectangle gives 0 instead of dividing by
    // zero.
    const float fy = r.height > 0.0f ? (r.YMax() - p.y) / r.height : 0.0f;
    return {img.uvMin.x + fx * (img.uvMax.x - img.uvMin.x), img.uvMin.y + fy * (img.uvMax.y - img.uvMin.y)};
}

// Where a ray from the centre at `angle` leaves the rectangle.
Vec2 EdgePoint(const Rect& r, float angle)
{
    const Vec2 c = r.Center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    const float dx = std::cos(angle), dy = std::sin(angle);
    // Distance to whichever side the ray meets first. In a 4 x 2 rectangle at 45 degrees the top
    // comes first, at t = 1.41, giving an offset of (1, 1). A ray nearly parallel to a pair of
    // sides skips that pair.
    float t = 1e30f;
    if (std::fabs(dx) > 1e-7f)
        t = std::min(t, hw / std::fabs(dx));
    if (std::fabs(dy) > 1e-7f)
        t = std::min(t, hh / std::fabs(dy));
    return {c.x + dx * t, c.y + dy * t};
}

void AddRadial(Mesh& mesh, const ImageDraw& img)
{
    const Rect& r = img.rect;
    const float pi = glm::pi<float>();
    static constexpr float kOriginAngle[4] = {-0.5f, 0.0f, 0.5f, 1.0f}; // bottom, right, top, left (× π)
    const float start = kOriginAngle[std::clamp(img.origin, 0, 3)] * pi;
    const float dir = img.clockwise ? -1.0f : 1.0f;
    const float sweep = std::clamp(img.amount, 0.0f, 1.0f) * 2.0f * pi;

    // The filled part is star-shaped about the centre: a fan through the start point, every
    // rectangle corner the sweep passes, and the end point.
    std::array<float, 6> angles{};
    // The start, at most four corners and the end fit the six slots exactly.
    int count = 0;
    angles[static_cast<std::size_t>(count++)] = 0.0f;
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    std::array<float, 4> corners{};
    for (int i = 0; i < 4; ++i)
    {
        const float cx = (i == 0 || i == 3) ? hw : -hw;
        const float cy = (i < 2) ? hh : -hh;
        float a = (std::atan2(cy, cx) - start) * dir; // how far along the sweep this corner is
        // The difference lies between -2π and 2π, so adding 4π keeps fmod's argument positive:
        // -π/4 becomes 7π/4.
        a = std::fmod(a + 4.0f * pi, 2.0f * pi);
        corners[static_cast<std::size_t>(i)] = a;
    }
    // Which corner comes first depends on the origin and direction, and the fan needs its points
    // in sweep order.
    std::sort(corners.begin(), corners.end());
    // Corners on the start or end point are left out, as they would add empty triangles. A quarter
    // of a square, clockwise from the top, passes only the top-right corner, so the rim is top,
    // corner, right: two triangles.
    for (float a : corners)
        if (a > 0.0f && a < sweep)
            angles[static_cast<std::size_t>(count++)] = a;
    angles[static_cast<std::size_t>(count++)] = sweep;

    const Vec2 centre = r.Center();
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({centre, UvAt(img, centre), img.tint});
    for (int i = 0; i < count; ++i)
    {
        const Vec2 p = EdgePoint(r, start + dir * angles[static_cast<std::size_t>(i)]);
        mesh.vertices.push_back({p, UvAt(img, p), img.tint});
    }
    // A clockwise sweep winds its triangles the opposite way from AddQuad, so whatever draws the
    // mesh must accept both windings.
    for (int i = 0; i + 1 < count; ++i)
    {
        mesh.indices.push_back(base);
        mesh.indices.push_back(base + 1 + static_cast<uint32_t>(i));
        mesh.indices.push_back(base + 2 + static_cast<uint32_t>(i));
    }
}
} // namespace

void Mesh::AddSliced(const ImageDraw& img)
{
    const Rect& r = img.rect;
    // Margins on screen, shrunk together when the rectangle is smaller than they are.
    float l = img.border.x * img.borderScale, b = img.border.y * img.borderScale;
    float rt = img.border.z * img.borderScale, t = img.border.w * img.borderScale;
    // Keeps the inner cuts from crossing. Margins of 30 and 30 in a width of 40 are scaled by 2/3
    // to 20 each and meet in the middle.
    const float kx = l + rt > r.width ? r.width / (l + rt) : 1.0f;
    const float ky = b + t > r.height ? r.height / (b + t) : 1.0f;
    l *= kx;
    rt *= kx;
    b *= ky;
    t *= ky;
    const float xs[4] = {r.x, r.x + l, r.XMax() - rt, r.XMax()};
    const float ys[4] = {r.y, r.y + b, r.YMax() - t, r.YMax()};
    const Vec2 du = (img.uvMax - img.uvMin);
    // Texture cuts use the unscaled border in texels: 16 of 64 gives 0.25 from the edge, whatever
    // the size on screen. The sign keeps the cuts inside when u runs backwards. AddImage has
    // checked that textureSize is positive; a direct caller must do so too.
    const float us[4] = {
        img.uvMin.x, img.uvMin.x + img.border.x / img.textureSize.x * (du.x >= 0 ? 1.0f : -1.0f),
        img.uvMax.x - img.border.z / img.textureSize.x * (du.x >= 0 ? 1.0f : -1.0f), img.uvMax.x};
    // v runs down from the top, so the bottom row of the rectangle is the largest v.
    const float vs[4] = {img.uvMax.y, img.uvMax.y - img.border.y / img.textureSize.y,
                         img.uvMin.y + img.border.w / img.textureSize.y, img.uvMin.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
        {
            const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // A zero margin, or a middle squeezed away, leaves an empty cell.
            if (cell.width <= 0.0f || cell.height <= 0.0f)
                continue;
            AddRect(cell, img.tint, {us[i], vs[j + 1]}, {us[i + 1], vs[j]});
        }
}

void Mesh::AddImage(const ImageDraw& img)
{
    if (img.rect.width <= 0.0f || img.rect.height <= 0.0f)
        return;
    const float amount = std::clamp(img.amount, 0.0f, 1.0f);
    const bool sliced = img.border != glm::vec4(0.0f) && img.textureSize.x > 0.0f && img.textureSize.y > 0.0f;
    // Slicing applies only to unfilled images; with a fill method set the border is ignored, even
    // at full amount.
    if (img.fill == FillMethod::None && sliced)
    {
        AddSliced(img);
        return;
    }
    if (img.fill == FillMethod::None || amount >= 1.0f)
    {
        AddRect(img.rect, img.tint, img.uvMin, img.uvMax);
        return;
    }
    if (amount <= 0.0f)
        return;
    Rect part = img.rect;
    switch (img.fill)
    {
    case FillMethod::Horizontal:
        part.width = img.rect.width * amount;
        // Origin 1 anchors the fill to the right edge. At amount 0.25 a width of 200 keeps its
        // last 50.
        if (img.origin == 1)
            part.x = img.rect.XMax() - part.width;
        break;
    case FillMethod::Vertical:
        part.height = img.rect.height * amount;
        if (img.origin == 1)
            part.y = img.rect.YMax() - part.height;
        break;
    case FillMethod::Radial360:
        AddRadial(*this, img);
        return;
    case FillMethod::None:
        break;
    }
    // UvAt works from the full rectangle, so the texture is cropped, not squeezed. The top-left
    // corner goes first because AddRect's uvMin belongs to the top.
    AddRect(part, img.tint, UvAt(img, {part.x, part.YMax()}), UvAt(img, {part.XMax(), part.y}));
}
} // namespace gm
