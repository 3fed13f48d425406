#pragma once

#include "platform/render/IGlyphSource.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace gm
{
class Texture;

// Glyphs from SDL_ttf with DejaVu Sans (regular and bold), rasterised once per size and
// packed into atlas textures this source owns. Without the font files it logs once and
// answers no glyphs; text then takes no room rather than failing.
class TtfGlyphSource final : public IGlyphSource
{
public:
    TtfGlyphSource();
    ~TtfGlyphSource() override;
    TtfGlyphSource(const TtfGlyphSource&) = delete;
    TtfGlyphSource& operator=(const TtfGlyphSource&) = delete;

    bool Ok() const { return _ok; }
    const std::string& Error() const { return _error; }

    const Glyph* GetGlyph(char32_t codepoint, int pixelSize, bool bold) override;
    FontMetrics Metrics(int pixelSize, bool bold) override;

    // Where the fonts are looked for: $GRAVEMAW_FONT_DIR, the assets folder, then the system's.
    static std::filesystem::path FindFont(bool bold);

private:
    struct Face;
    Face* FaceFor(int pixelSize, bool bold);
    bool Pack(Face& face, int w, int h, int& x, int& y);

    bool _ok = false;
    bool _ttfStarted = false;
    std::string _error;
    std::filesystem::path _regular, _bold;
    std::vector<std::unique_ptr<Face>> _faces;
};
} // namespace gm
