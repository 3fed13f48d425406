#pragma once

#include "platform/render/IRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/SoftwareRenderer.h"

#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;

namespace gm
{
// Whether SDL's renderer rasterises on the CPU: SDL's own software renderer, or OpenGL
// through a software driver (Mesa's llvmpipe or softpipe, SwiftShader). `glRenderer` is
// GL_RENDERER's text, empty where there is no OpenGL.
bool DrawsInSoftware(std::string_view sdlRenderer, std::string_view glRenderer);
// The same asked of a live renderer (its OpenGL context current, as SDL leaves it).
bool DrawsInSoftware(SDL_Renderer* renderer);

// The window's renderer where SDL's own draws on the CPU anyway: each frame is drawn by our
// software renderer and shown as one streaming texture, which costs a software OpenGL one
// copy of the picture instead of thousands of small triangles.
// A frame can be read back as it is shown, as with the GPU renderer.
class SdlStreamRenderer final : public IRenderer
{
public:
    // `workers` threads share the drawing (see SoftwareRenderer::SetWorkers).
    SdlStreamRenderer(SDL_Renderer* renderer, IGlyphSource* glyphs, int workers);
    ~SdlStreamRenderer() override;
    SdlStreamRenderer(const SdlStreamRenderer&) = delete;
    SdlStreamRenderer& operator=(const SdlStreamRenderer&) = delete;

    int Width() const override { return _soft.Width(); }
    int Height() const override { return _soft.Height(); }
    void BeginFrame(const Color& clear) override;
    void EndFrame() override;
    void SetClip(const Rect* clip) override { _soft.SetClip(clip); }
    void DrawSprite(const SpriteDraw& sprite) override { _soft.DrawSprite(sprite); }
    void DrawLine(Vec2 a, Vec2 b, float width, const Color& ca, const Color& cb) override
    {
        _soft.DrawLine(a, b, width, ca, cb);
    }
    void FillRect(const Rect& rect, const Color& color) override { _soft.FillRect(rect, color); }
    void DrawImage(const ImageDraw& image) override { _soft.DrawImage(image); }
    float DrawText(Vec2 baselineLeft, std::string_view utf8, const TextStyle& style) override
    {
        return _soft.DrawText(baselineLeft, utf8, style);
    }
    float MeasureText(std::string_view utf8, const TextStyle& style) override
    {
        return _soft.MeasureText(utf8, style);
    }
    FontMetrics GetFontMetrics(float size, bool bold) override { return _soft.GetFontMetrics(size, bold); }
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const uint32_t> indices, const MaterialEffects& effects = {}) override
    {
        _soft.DrawTriangles(texture, vertices, indices, effects);
    }
    int DrawCallCount() const override { return _soft.DrawCallCount(); }

    // As SdlGpuRenderer's: the next frame is kept as it is shown.
    void RequestCapture() { _captureRequested = true; }
    bool TakeCapture(Image& frame, std::string& error);

private:
    SDL_Renderer* _renderer;
    SDL_Texture* _textures[2] = {nullptr, nullptr};
    int _next = 0;   // the texture the picture being drawn goes to
    int _shown = -1; // the one holding the last picture drawn (-1: none yet)
    int _textureWidth = 0, _textureHeight = 0;
    SoftwareRenderer _soft;
    bool _captureRequested = false, _captured = false;
    Image _capture;
    std::string _captureError;
};
} // namespace gm
