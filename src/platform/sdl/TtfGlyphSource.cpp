/*
 * Finds a regular and a bold font file, opens them per pixel size and rasterises characters into
 * texture pages when first asked for. GetGlyph and Metrics both go through FaceFor, which keeps
 * one Face for each size and weight, failed openings included. GetGlyph then measures, renders and
 * trims the character, and Pack reserves its place on the face's newest page. Nothing is evicted
 * before the destructor, so returned glyph pointers stay valid for the life of the source.
 */
#include "platform/sdl/TtfGlyphSource.h"

#include "platform/Log.h"
#include "platform/render/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <cstdlib>

namespace gm
{
struct TtfGlyphSource::Face
{
    // Null marks a face that could not be opened; it stays in the list so the failure is
    // remembered.
    TTF_Font* font = nullptr;
    int pixelSize = 0;
    bool bold = false;
    FontMetrics metrics;
    std::unordered_map<char32_t, Glyph> glyphs;
    // Held by pointer because glyphs keep the address of their page, which must not move when the
    // vector grows.
    std::vector<std::unique_ptr<Texture>> pages;
    int pageSize = 256;
    // Next free spot on the newest page, and the tallest cell of the current row with its padding.
    int penX = 0, penY = 0, rowHeight = 0;
};

std::filesystem::path TtfGlyphSource::FindFont(bool bold)
{
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::vector<std::filesystem::path> dirs;
    if (const char* env = std::getenv("GRAVEMAW_FONT_DIR"); env && *env)
        dirs.emplace_back(env);
    // Passing an error code keeps the filesystem calls from throwing; an unreadable link or folder
    // just counts as not found.
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        dirs.push_back(exe.parent_path() / "assets" / "fonts");
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    dirs.emplace_back("/usr/share/fonts/dejavu");
    for (const auto& d : dirs)
        if (std::filesystem::exists(d / file, ec))
            return d / file;
    return {};
}

TtfGlyphSource::TtfGlyphSource()
{
    if (TTF_WasInit() == 0)
    {
        if (TTF_Init() != 0)
        {
            _error = std::string("SDL_ttf could not start: ") + TTF_GetError();
            log::Error("{}", _error);
            return;
        }
    }
    // SDL_ttf counts its starts, so every source can stop its own.
    else if (TTF_Init() != 0)
    {
        _error = std::string("SDL_ttf could not start: ") + TTF_GetError();
        return;
    }
    _ttfStarted = true;
    _regular = FindFont(false);
    _bold = FindFont(true);
    if (_regular.empty())
    {
        _error = "DejaVuSans.ttf not found (install fonts-dejavu-core); text will not be drawn";
        log::Error("{}", _error);
        return;
    }
    // Without a bold file, bold text is drawn with the regular one.
    if (_bold.empty())
        _bold = _regular;
    _ok = true;
}

TtfGlyphSource::~TtfGlyphSource()
{
    // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& f : _faces)
        if (f->font)
            TTF_CloseFont(f->font);
    _faces.clear();
    if (_ttfStarted)
        TTF_Quit();
}

TtfGlyphSource::Face* TtfGlyphSource::FaceFor(int px, bool bold)
{
    // A face whose font failed to open is found here too and answers null, so the opening is
    // neither retried nor logged again.
    for (auto& f : _faces)
        if (f->pixelSize == px && f->bold == bold)
            return f->font ? f.get() : nullptr;
    auto face = std::make_unique<Face>();
    face->pixelSize = px;
    face->bold = bold;
    if (_ok)
    {
        face->font = TTF_OpenFont((bold ? _bold : _regular).c_str(), px);
        if (!face->font)
            log::Error("Cannot open font {} at {} px: {}", (bold ? _bold : _regular).string(), px,
                       TTF_GetError());
    }
    if (face->font)
    {
        face->metrics.ascent = static_cast<float>(TTF_FontAscent(face->font));
        face->metrics.descent = static_cast<float>(TTF_FontDescent(face->font));
        face->metrics.lineHeight = static_cast<float>(TTF_FontLineSkip(face->font));
        // Doubles until a page is at least eight times the pixel size, stopping at 2048: 24 px
        // needs 192 and keeps 256, 40 px needs 320 and gets 512.
        int size = 256;
        while (size < px * 8 && size < 2048)
            size *= 2;
        face->pageSize = size;
    }
    _faces.push_back(std::move(face));
    return _faces.back()->font ? _faces.back().get() : nullptr;
}

FontMetrics TtfGlyphSource::Metrics(int px, bool bold)
{
    Face* f = FaceFor(px, bold);
    return f ? f->metrics : FontMetrics::Estimate(static_cast<float>(px));
}

bool TtfGlyphSource::Pack(Face& f, int w, int h, int& x, int& y)
{
    const int pad = 1;
    // A glyph larger than a whole page is refused before any page or pen state changes.
    if (w + pad > f.pageSize || h + pad > f.pageSize)
        return false;
    // Starts a new row when the width does not fit: on a 256 page with penX at 240, a 20 wide
    // glyph needs 261.
    if (f.pages.empty() || f.penX + w + pad > f.pageSize)
    {
        f.penX = 0;
        f.penY += f.rowHeight;
        f.rowHeight = 0;
    }
    // Tested after the row step, since that may have moved penY past the bottom. Earlier pages are
    // not searched again for leftover room.
    if (f.pages.empty() || f.penY + h + pad > f.pageSize)
    {
        f.pages.push_back(std::make_unique<Texture>(
            "glyphs-" + std::to_string(f.pixelSize) + (f.bold ? "b-" : "-") + std::to_string(f.pages.size()),
            Image(f.pageSize, f.pageSize, 0x00FFFFFFu)));
        f.penX = f.penY = f.rowHeight = 0;
    }
    x = f.penX;
    y = f.penY;
    f.penX += w + pad;
    f.rowHeight = std::max(f.rowHeight, h + pad);
    return true;
}

const Glyph* TtfGlyphSource::GetGlyph(char32_t cp, int px, bool bold)
{
    Face* f = FaceFor(px, bold);
    if (!f)
        return nullptr;
    // An entry with neither advance nor texture is a remembered miss; a zero-advance glyph that
    // has ink is still returned.
    if (auto it = f->glyphs.find(cp); it != f->glyphs.end())
        return it->second.advance > 0.0f || it->second.texture ? &it->second : nullptr;

    Glyph g;
    const auto code = static_cast<Uint32>(cp);
    if (!TTF_GlyphIsProvided32(f->font, code))
    {
        f->glyphs.emplace(cp, g); // remembered as missing
        return nullptr;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(f->font, code, &minx, &maxx, &miny, &maxy, &advance);
    g.advance = static_cast<float>(advance);

    if (cp != U' ' && cp != U'\t')
    {
        // Rendered in white so that only alpha carries the shape; the RGBA32 format puts alpha in
        // the fourth byte on any byte order.
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f->font, code, SDL_Color{255, 255, 255, 255});
        SDL_Surface* s = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rendered)
            SDL_FreeSurface(rendered);
        if (s)
        {
            // The surface is the glyph's cell with its top at the ascent line; keep only the inked part.
            const auto* bytes = static_cast<const uint8_t*>(s->pixels);
            // The box starts inside out, so a surface without ink leaves x1 at -1 and takes no
            // atlas space.
            int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x)
                    if (bytes[y * s->pitch + x * 4 + 3] != 0)
                    {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
            int ax = 0, ay = 0;
            if (x1 >= x0 && Pack(*f, x1 - x0 + 1, y1 - y0 + 1, ax, ay))
            {
                // Pack has just placed the glyph on the last page, so no page index is needed.
                Texture& page = *f->pages.back();
                Image& img = page.MutablePixels();
                const int w = x1 - x0 + 1, h = y1 - y0 + 1;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                    {
                        const uint32_t alpha = bytes[(y0 + y) * s->pitch + (x0 + x) * 4 + 3];
                        img.At(ax + x, ay + y) = 0x00FFFFFFu | (alpha << 24);
                    }
                page.MarkChanged();
                const auto size = static_cast<float>(f->pageSize);
                g.texture = &page;
                // Texture coordinates are fractions of the page: x 64 and width 16 on a 256 page
                // give 0.25 to 0.3125.
                g.uvMin = {static_cast<float>(ax) / size, static_cast<float>(ay) / size};
                g.uvMax = {static_cast<float>(ax + w) / size, static_cast<float>(ay + h) / size};
                g.width = static_cast<float>(w);
                g.height = static_cast<float>(h);
                g.bearingX = static_cast<float>(x0);
                // Height of the inked top above the baseline: an ascent of 30 with 8 empty rows
                // gives 22.
                g.top = f->metrics.ascent - static_cast<float>(y0);
            }
            SDL_FreeSurface(s);
        }
    }
    // Stored even when rendering or packing failed, so the character keeps its advance and is not
    // rendered again.
    auto [it, inserted] = f->glyphs.emplace(cp, g);
    (void)inserted;
    return &it->second;
}
} // namespace gm
