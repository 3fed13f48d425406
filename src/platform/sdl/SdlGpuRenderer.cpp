/*
 * Draws batches of triangles through an SDL_Renderer. Submit is the way in: it has Upload find or
 * make the SDL texture for the wanted recolouring, then Emit turns the vertices into SDL's form
 * and draws them. Copies live in a cache keyed by texture, variant and hue steps, and are
 * refreshed when the texture's version moves on. BeginFrame reads the output size that the y flips
 * in Emit and SetClip rest on, so it comes before them; EndFrame takes a requested capture and
 * shows the frame.
 */
#include "platform/sdl/SdlGpuRenderer.h"

#include "platform/Log.h"
#include "platform/render/Texture.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>

namespace gm
{
namespace
{
Uint8 ToByte(float v)
{
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Hue settings are baked into texture copies, so they are rounded to steps a player cannot tell apart.
int Quantize(float v, float steps)
{
    return static_cast<int>(std::lround(v * steps));
}
} // namespace

SdlGpuRenderer::SdlGpuRenderer(SDL_Renderer* renderer, IGlyphSource* glyphs)
    : GeometryRenderer(glyphs), _renderer(renderer)
{
    // Untextured geometry blends by the renderer's own mode; textures carry theirs, set in Upload.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

// SDL textures belong to their renderer, so this object must go before the SDL_Renderer does.
SdlGpuRenderer::~SdlGpuRenderer()
{
    for (auto& [key, cached] : _textures)
        if (cached.texture)
            SDL_DestroyTexture(cached.texture);
}

void SdlGpuRenderer::BeginFrame(const Color& clear)
{
    SDL_GetRendererOutputSize(_renderer, &_width, &_height);
    _width = std::max(_width, 1);
    _height = std::max(_height, 1);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
    SDL_RenderClear(_renderer);
    ResetDrawCalls();
}

void SdlGpuRenderer::EndFrame()
{
    if (_captureRequested)
    {
        _captureRequested = false;
        // Set even when the read fails, so that TakeCapture can hand over the reason.
        _captured = true;
        _captureError.clear();
        _capture = Image(_width, _height);
        SDL_RenderSetClipRect(_renderer, nullptr);
        // ABGR8888 packs a word as Color::ToRgba8 does: R in the low byte, A in the high one.
        if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, _capture.pixels.data(),
                                 _width * 4) != 0)
        {
            _captureError = std::string("cannot read the frame back: ") + SDL_GetError();
            _capture = Image();
        }
        else
        {
            // The window is opaque whatever the back buffer keeps in its alpha (the top byte
            // of a packed pixel).
            for (uint32_t& p : _capture.pixels)
                p |= 0xFF000000u;
        }
    }
    SDL_RenderPresent(_renderer);
}

bool SdlGpuRenderer::TakeCapture(Image& frame, std::string& error)
{
    if (!_captured)
        return false;
    _captured = false;
    frame = std::move(_capture);
    _capture = Image();
    error = _captureError;
    return true;
}

void SdlGpuRenderer::SetClip(const Rect* clip)
{
    if (!clip)
    {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // Ours has y up from the bottom; SDL's goes down from the top.
    const int x0 = static_cast<int>(std::lround(clip->x)), x1 = static_cast<int>(std::lround(clip->XMax()));
    // Edges are rounded, not the size, so clips that touch stay touching. At height 1080, y from
    // 100 to 300 becomes a top of 780 and a height of 200.
    const int y0 = static_cast<int>(std::lround(clip->y)), y1 = static_cast<int>(std::lround(clip->YMax()));
    SDL_Rect r{x0, _height - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(_renderer, &r);
}

SDL_Texture* SdlGpuRenderer::Upload(const Texture& texture, Variant variant, const Vec3& hue)
{
    const int hx = Quantize(hue.x, 72.0f), hy = Quantize(hue.y, 20.0f), hz = Quantize(hue.z, 20.0f);
    // The id fills the upper 32 bits, the variant the byte at bit 24 and the hue steps the three
    // below. The masks keep a negative step within its byte: -5 is stored as 251 and does not
    // spill into the variant or id.
    uint64_t key = (static_cast<uint64_t>(texture.Id()) << 32) | (static_cast<uint64_t>(variant) << 24);
    if (variant == Variant::Hued)
        key |= (static_cast<uint64_t>(hx & 0xFF) << 16) | (static_cast<uint64_t>(hy & 0xFF) << 8) |
               static_cast<uint64_t>(hz & 0xFF);
    CachedTexture& cached = _textures[key];
    if (cached.texture && cached.version == texture.Version())
        return cached.texture;
    const Image& img = texture.Pixels();
    if (img.Empty())
        return nullptr;
    // A texture's size is fixed once made, so a resized image needs a new one; otherwise the old
    // one is filled again.
    if (cached.texture)
    {
        int w = 0, h = 0;
        SDL_QueryTexture(cached.texture, nullptr, nullptr, &w, &h);
        if (w != img.width || h != img.height)
        {
            SDL_DestroyTexture(cached.texture);
            cached.texture = nullptr;
        }
    }
    if (!cached.texture)
    {
        cached.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           img.width, img.height);
        if (!cached.texture)
        {
            log::Error("Cannot make a {}x{} texture: {}", img.width, img.height, SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    }
    const uint32_t* pixels = img.pixels.data();
    if (variant != Variant::Plain)
    {
        // The image itself must stay as it is, so a scratch copy is recoloured. The matrix comes
        // from the rounded steps, not the exact hue, so settings that round to the same steps get
        // the same copy, whichever came first.
        _pixels = img.pixels;
        const HueMatrix m = HueMatrix::From(
            {static_cast<float>(hx) / 72.0f, static_cast<float>(hy) / 20.0f, static_cast<float>(hz) / 20.0f});
        for (uint32_t& p : _pixels)
        {
            // White with the alpha kept: multiplied by a vertex colour, it shows that colour in
            // the texture's shape.
            if (variant == Variant::Silhouette)
                p = (p & 0xFF000000u) | 0x00FFFFFFu;
            else
            {
                Color c = m.Apply(Color::FromRgba8(p));
                p = c.ToRgba8();
            }
        }
        pixels = _pixels.data();
    }
    SDL_UpdateTexture(cached.texture, nullptr, pixels, img.width * 4);
    cached.version = texture.Version();
    return cached.texture;
}

// The override replaces the vertex's red, green and blue but multiplies its alpha, so a faded
// sprite keeps a faded fill: alpha 0.5 at a scale of 0.5 gives 0.25, or byte 64.
void SdlGpuRenderer::Emit(SDL_Texture* texture, std::span<const Vertex> vertices,
                          std::span<const uint32_t> indices, const Color* override, float alphaScale)
{
    _vertices.resize(vertices.size());
    const auto h = static_cast<float>(_height);
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        const Vertex& v = vertices[i];
        const Color c =
            override ? Color(override->r, override->g, override->b, v.color.a * override->a) : v.color;
        _vertices[i].position = {v.position.x, h - v.position.y};
        _vertices[i].color = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * alphaScale)};
        _vertices[i].tex_coord = {v.uv.x, v.uv.y};
    }
    _indices.resize(indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i)
        _indices[i] = static_cast<int>(indices[i]);
    SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()),
                       _indices.data(), static_cast<int>(_indices.size()));
}

void SdlGpuRenderer::Submit(const Texture* texture, std::span<const Vertex> vertices,
                            std::span<const uint32_t> indices, const MaterialEffects& fx)
{
    if (!texture)
    {
        if (!fx.Any())
        {
            Emit(nullptr, vertices, indices, nullptr, 1.0f);
            return;
        }
        // Flat colours take the effects in their vertex colours.
        const HueMatrix m = HueMatrix::From(fx.hue);
        _shaded.assign(vertices.begin(), vertices.end());
        for (Vertex& v : _shaded)
        {
            // Hue first, then fill, the order the textured path has as well; the fill takes the
            // colour's own alpha, so it tints without changing the opacity.
            Color c = fx.HasHue() ? m.Apply(v.color) : v.color;
            if (fx.HasFill())
                c = Color::Lerp(c, fx.fillColor.WithAlpha(c.a), std::clamp(fx.fillPhase, 0.0f, 1.0f));
            v.color = c;
        }
        Emit(nullptr, _shaded, indices, nullptr, 1.0f);
        return;
    }
    SDL_Texture* base = Upload(*texture, fx.HasHue() ? Variant::Hued : Variant::Plain, fx.hue);
    if (!base)
        return;
    Emit(base, vertices, indices, nullptr, 1.0f);
    // The fill is drawn over the base with the phase as its opacity: at 0.25, with opaque
    // vertices, an opaque texel keeps three quarters of its own colour.
    if (fx.HasFill())
        if (SDL_Texture* silhouette = Upload(*texture, Variant::Silhouette, {}))
        {
            const Color fill = fx.fillColor.WithAlpha(1.0f);
            Emit(silhouette, vertices, indices, &fill, std::clamp(fx.fillPhase, 0.0f, 1.0f));
        }
}
} // namespace gm
