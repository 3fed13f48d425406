#pragma once

#include "platform/render/GeometryRenderer.h"
#include "platform/render/Image.h"

namespace gm
{
// Draws into a CPU image with no display at all: screenshots, render tests, benchmarks.
// Triangles are filled by pixel centre with the top-left rule (shared edges are drawn once),
// textures sampled nearest, colours blended source-over onto the opaque target.
class SoftwareRenderer final : public GeometryRenderer
{
public:
    SoftwareRenderer(int width, int height, IGlyphSource* glyphs = nullptr);

    int Width() const override { return _target.width; }
    int Height() const override { return _target.height; }
    void Resize(int width, int height);

    void BeginFrame(const Color& clear) override;
    void EndFrame() override {}
    void SetClip(const Rect* clip) override;

    // The frame as drawn so far (rows from the top).
    const Image& Target() const { return _target; }
    // The colour at a pixel given in the renderer's own coordinates (origin lower-left).
    Color PixelAt(int x, int y) const { return _target.ColorAt(x, _target.height - 1 - y); }

protected:
    void Submit(const Texture* texture, std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                const MaterialEffects& effects) override;

private:
    void FillTriangle(const Texture* texture, const Vertex& a, const Vertex& b, const Vertex& c,
                      const MaterialEffects& effects);

    Image _target;
    int _clipX0 = 0, _clipY0 = 0, _clipX1 = 0, _clipY1 = 0; // y up, [x0, x1) x [y0, y1)
};
} // namespace gm
