/*
 * Turns draw requests into triangles in one shared scratch mesh and passes them to the backend's
 * Submit, counting one draw call per submission. Shape calls clear the mesh, fill it and flush it;
 * text gathers glyph quads until the atlas texture changes, and ready-made triangles bypass the
 * mesh. Measuring and drawing text round the size alike and step through the same codepoints, so
 * their advances agree up to float rounding.
 */
#include "platform/render/GeometryRenderer.h"

#include "platform/render/Utf8.h"

#include <algorithm>
#include <cmath>

namespace gm
{
int GeometryRenderer::PixelSize(float size)
{
    return std::clamp(static_cast<int>(std::lround(size)), 4, 400);
}

void GeometryRenderer::Flush(const Texture* texture, const MaterialEffects& effects)
{
    // An empty mesh submits nothing and leaves the count alone, which lets DrawText flush before
    // its first glyph.
    if (!_scratch.Empty())
    {
        Submit(texture, _scratch.vertices, _scratch.indices, effects);
        ++_drawCalls;
    }
    _scratch.Clear();
}

void GeometryRenderer::DrawSprite(const SpriteDraw& sprite)
{
    _scratch.Clear();
    _scratch.AddSprite(sprite);
    Flush(sprite.texture, sprite.effects);
}

void GeometryRenderer::DrawLine(Vec2 a, Vec2 b, float width, const Color& ca, const Color& cb)
{
    _scratch.Clear();
    _scratch.AddLine(a, b, width, ca, cb);
    Flush(nullptr);
}

void GeometryRenderer::FillRect(const Rect& rect, const Color& color)
{
    _scratch.Clear();
    _scratch.AddRect(rect, color);
    Flush(nullptr);
}

void GeometryRenderer::DrawImage(const ImageDraw& image)
{
    _scratch.Clear();
    _scratch.AddImage(image);
    Flush(image.texture);
}

void GeometryRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                     std::span<const uint32_t> indices, const MaterialEffects& effects)
{
    if (indices.empty())
        return;
    Submit(texture, vertices, indices, effects);
    ++_drawCalls;
}

FontMetrics GeometryRenderer::GetFontMetrics(float size, bool bold)
{
    const int px = PixelSize(size);
    return _glyphs ? _glyphs->Metrics(px, bold) : FontMetrics::Estimate(static_cast<float>(px));
}

float GeometryRenderer::MeasureText(std::string_view utf8, const TextStyle& style)
{
    const int px = PixelSize(style.size);
    float width = 0.0f;
    for (std::size_t pos = 0; pos < utf8.size();)
    {
        const char32_t cp = NextCodepoint(utf8, pos);
        // Without glyphs each codepoint is taken as 0.6 of the pixel size: at 20 pixels, five
        // characters measure 60.
        if (!_glyphs)
            width += static_cast<float>(px) * 0.6f;
        else if (const Glyph* g = _glyphs->GetGlyph(cp, px, style.bold))
            width += g->advance;
    }
    return width;
}

float GeometryRenderer::DrawText(Vec2 pen, std::string_view utf8, const TextStyle& style)
{
    if (!_glyphs)
        return MeasureText(utf8, style);
    const int px = PixelSize(style.size);
    const float startX = pen.x;
    // Glyphs of one size share an atlas page; a new page starts a new batch.
    const Texture* batchTexture = nullptr;
    _scratch.Clear();
    for (std::size_t pos = 0; pos < utf8.size();)
    {
        const char32_t cp = NextCodepoint(utf8, pos);
        const Glyph* g = _glyphs->GetGlyph(cp, px, style.bold);
        if (!g)
            continue;
        if (g->texture && g->width > 0.0f && g->height > 0.0f)
        {
            if (g->texture != batchTexture)
            {
                // The quads gathered so far carry uvs of the previous page, so they must go out
                // before the texture changes.
                Flush(batchTexture);
                batchTexture = g->texture;
            }
            // Whole-pixel placement keeps small text crisp.
            const float x = std::round(pen.x + g->bearingX);
            const float top = std::round(pen.y) + g->top;
            _scratch.AddRect({x, top - g->height, g->width, g->height}, style.color, g->uvMin, g->uvMax);
        }
        // A glyph with no texture or area still moves the pen. The pen keeps its fraction, so the
        // rounding of each glyph's position does not add up along the line.
        pen.x += g->advance;
    }
    Flush(batchTexture);
    return pen.x - startX;
}
} // namespace gm
