#pragma once

#include "platform/render/SoftwareRenderer.h"
#include "platform/sdl/TtfGlyphSource.h"

namespace gm
{
// The offscreen backend: the software renderer with SDL_ttf text. Needs no display and no
// SDL video at all, so it runs in CI and under --screenshot.
class Offscreen
{
public:
    Offscreen(int width, int height) : _renderer(width, height, &_glyphs) {}
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    SoftwareRenderer& Renderer() { return _renderer; }
    TtfGlyphSource& Glyphs() { return _glyphs; }
    const Image& Frame() const { return _renderer.Target(); }

private:
    TtfGlyphSource _glyphs;
    SoftwareRenderer _renderer;
};
} // namespace gm
