/*
 * Draws each frame with the software renderer and shows it through two streaming textures, one
 * filled while the other is presented. BeginFrame fits the picture to the window's output,
 * EndFrame finishes and presents, and a requested capture is kept there for TakeCapture.
 * DrawsInSoftware tells whether a live SDL renderer works on the CPU.
 */
#include "platform/sdl/SdlStreamRenderer.h"

#include "platform/Log.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cstring>

namespace gm
{
bool DrawsInSoftware(std::string_view sdlRenderer, std::string_view glRenderer)
{
    if (sdlRenderer == "software")
        return true;
    for (std::string_view driver : {"llvmpipe", "softpipe", "SwiftShader"})
        if (glRenderer.find(driver) != std::string_view::npos)
            return true;
    return false;
}

bool DrawsInSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name)
        return false;
    const std::string_view name = info.name;
    std::string_view gl;
    // SDL's OpenGL renderers leave their context current: ask it what draws.
    if (name.starts_with("opengl"))
    {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        // Both the lookup and the call may give null; gl then stays empty and the SDL name alone
        // decides.
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* text = get(kGlRenderer))
                gl = reinterpret_cast<const char*>(text);
    }
    if (!gl.empty())
        log::Info("OpenGL renderer: {}", gl);
    return DrawsInSoftware(name, gl);
}

SdlStreamRenderer::SdlStreamRenderer(SDL_Renderer* renderer, IGlyphSource* glyphs, int workers)
    : _renderer(renderer), _soft(1, 1, glyphs)
{
    _soft.SetWorkers(std::max(workers, 1));
}

SdlStreamRenderer::~SdlStreamRenderer()
{
    for (SDL_Texture* t : _textures)
        if (t)
            SDL_DestroyTexture(t);
}

void SdlStreamRenderer::BeginFrame(const Color& clear)
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (w != _soft.Width() || h != _soft.Height())
        _soft.Resize(w, h);
    _soft.BeginFrame(clear);
}

void SdlStreamRenderer::EndFrame()
{
    const int w = _soft.Width(), h = _soft.Height();
    if (w != _textureWidth || h != _textureHeight)
    {
        for (SDL_Texture*& t : _textures)
        {
            if (t)
                SDL_DestroyTexture(t);
            // B, G, R, A in memory: what the window's own pixels are, so showing it is a copy.
            t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
            if (!t)
                log::Error("Cannot make the window's picture: {}", SDL_GetError());
            else
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        }
        _textureWidth = w;
        _textureHeight = h;
        // New textures hold no picture yet, so the first frame after a resize is presented only at
        // the next EndFrame.
        _shown = -1;
    }
    // The picture is drawn into one texture while the one before, in the other, is shown:
    // a software display takes about as long to take a picture as we take to draw one.
    SDL_Texture* next = _textures[_next];
    void* pixels = nullptr;
    int pitch = 0;
    const bool locked = next && SDL_LockTexture(next, nullptr, &pixels, &pitch) == 0;
    _soft.SetCopyOut(locked ? pixels : nullptr, pitch);
    // Finishing is split around the present so the two can overlap. FinishEndFrame must come
    // before the unlock, as the locked memory may not be written afterwards.
    _soft.StartEndFrame();
    if (_shown >= 0)
    {
        SDL_RenderCopy(_renderer, _textures[_shown], nullptr, nullptr);
        SDL_RenderPresent(_renderer);
    }
    _soft.FinishEndFrame();
    _soft.SetCopyOut(nullptr, 0);
    if (locked)
    {
        SDL_UnlockTexture(next);
        // Swaps only after a successful lock: the first frame fills texture 0 and presents
        // nothing, the second fills 1 while 0 is presented. After a failed lock the older picture
        // is presented again.
        _shown = _next;
        _next = 1 - _next;
    }
    if (_captureRequested)
    {
        _captureRequested = false;
        _captured = true;
        _captureError.clear();
        _capture = _soft.Target();
        // Makes the copy opaque whatever alpha the drawing left: 0x00102030 becomes 0xff102030.
        for (uint32_t& p : _capture.pixels)
            p |= 0xff000000u;
    }
}

bool SdlStreamRenderer::TakeCapture(Image& frame, std::string& error)
{
    // Each capture is handed out once; with none waiting, frame and error stay untouched.
    if (!_captured)
        return false;
    _captured = false;
    frame = _capture;
    error = _captureError;
    return true;
}
} // namespace gm
