#pragma once

#include "platform/render/GeometryRenderer.h"
#include "platform/render/Image.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace gm
{
// The window's renderer: triangles through SDL_RenderGeometry on whatever SDL_Renderer the
// window has (GPU where available). Textures are uploaded on first use and again when they
// change. The shader effects SDL lacks are built from what it has: the hue effect from
// recoloured copies of the texture (made once per setting), the fill from a second pass
// with a white silhouette of it.
// A frame can be read back, just before it is shown, exactly as the window shows it.
class SdlGpuRenderer final : public GeometryRenderer
{
public:
    SdlGpuRenderer(SDL_Renderer* renderer, IGlyphSource* glyphs);
    ~SdlGpuRenderer() override;
    SdlGpuRenderer(const SdlGpuRenderer&) = delete;
    SdlGpuRenderer& operator=(const SdlGpuRenderer&) = delete;

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    void BeginFrame(const Color& clear) override;
    void EndFrame() override;
    void SetClip(const Rect* clip) override;

    // Reads the next frame back before it is presented (the window's back buffer is not
    // to be trusted after that).
    void RequestCapture() { _captureRequested = true; }
    // After that frame, true once: the picture (opaque) in `frame`, or, when SDL could not
    // read it, `frame` empty and the reason in `error`.
    bool TakeCapture(Image& frame, std::string& error);

protected:
    void Submit(const Texture* texture, std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                const MaterialEffects& effects) override;

private:
    enum class Variant : uint8_t
    {
        Plain,
        Silhouette,
        Hued,
    };
    struct CachedTexture
    {
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
    };
    SDL_Texture* Upload(const Texture& texture, Variant variant, const Vec3& hue);
    void Emit(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const uint32_t> indices,
              const Color* override, float alphaScale);

    SDL_Renderer* _renderer;
    int _width = 1, _height = 1;
    std::unordered_map<uint64_t, CachedTexture> _textures;
    std::vector<Vertex> _shaded; // flat shapes with their effects baked in
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<uint32_t> _pixels;
    bool _captureRequested = false, _captured = false;
    Image _capture;
    std::string _captureError;
};
} // namespace gm
