#pragma once

#include "platform/Math.h"

namespace gm
{
class Texture;

// One rasterised character in an atlas texture, measured in pixels from the pen position
// on the baseline: `bearingX` to its left edge, `top` up to its top edge.
struct Glyph
{
    const Texture* texture = nullptr;
    Vec2 uvMin{0.0f}, uvMax{0.0f};
    float width = 0.0f, height = 0.0f;
    float bearingX = 0.0f, top = 0.0f;
    float advance = 0.0f;
};

// Heights of a font at one pixel size: ascent above the baseline, descent below it
// (negative), and the distance between baselines.
struct FontMetrics
{
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineHeight = 0.0f;

    // What is assumed of a font nobody has loaded, so layouts stay sane without one.
    static FontMetrics Estimate(float pixelSize)
    {
        return {pixelSize * 0.76f, -pixelSize * 0.24f, pixelSize * 1.16f};
    }
};

// Where text renderers get their glyphs (SDL_ttf with the DejaVu fonts in the SDL backends).
class IGlyphSource
{
public:
    virtual ~IGlyphSource() = default;
    // Null for a character the font cannot draw (it then takes no space) or when no font loaded.
    virtual const Glyph* GetGlyph(char32_t codepoint, int pixelSize, bool bold) = 0;
    virtual FontMetrics Metrics(int pixelSize, bool bold) = 0;
};
} // namespace gm
