#pragma once

#include "platform/render/IRenderer.h"
#include "platform/render/Mesh.h"

namespace gm
{
// The shared front half of our renderers: turns sprites, lines, rectangles, gauges and text
// into triangles and hands them to the backend's Submit. Text comes from a glyph source;
// without one it is measured by estimate and not drawn.
class GeometryRenderer : public IRenderer
{
public:
    explicit GeometryRenderer(IGlyphSource* glyphs = nullptr) : _glyphs(glyphs) {}

    void SetGlyphSource(IGlyphSource* glyphs) { _glyphs = glyphs; }
    IGlyphSource* GlyphSource() const { return _glyphs; }

    void DrawSprite(const SpriteDraw& sprite) override;
    void DrawLine(Vec2 a, Vec2 b, float width, const Color& ca, const Color& cb) override;
    void FillRect(const Rect& rect, const Color& color) override;
    void DrawImage(const ImageDraw& image) override;
    float DrawText(Vec2 baselineLeft, std::string_view utf8, const TextStyle& style) override;
    float MeasureText(std::string_view utf8, const TextStyle& style) override;
    FontMetrics GetFontMetrics(float size, bool bold) override;
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const uint32_t> indices, const MaterialEffects& effects = {}) override;
    int DrawCallCount() const override { return _drawCalls; }

    // Font sizes are whole pixels; tiny and huge requests are held to what reads and fits.
    static int PixelSize(float size);

protected:
    // Draws triangles. `texture` null means untextured (vertex colours only).
    virtual void Submit(const Texture* texture, std::span<const Vertex> vertices,
                        std::span<const uint32_t> indices, const MaterialEffects& effects) = 0;
    void ResetDrawCalls() { _drawCalls = 0; }

private:
    void Flush(const Texture* texture, const MaterialEffects& effects = {});

    IGlyphSource* _glyphs;
    Mesh _scratch;
    int _drawCalls = 0;
};
} // namespace gm
