#include "scenes/art/CityArt.h"

#include "platform/Random.h"
#include "scenes/art/ArtCache.h"
#include "scenes/art/Palette.h"

#include <algorithm>
#include <string>

namespace gm::art
{
using namespace palette;

Sprite SkySprite()
{
    return PaintedSprite("sky", 8, 256, 8.0f, {0.5f, 0.5f},
                         [](ImagePainter& p, int w, int h)
                         {
                             p.VerticalGradient(0, 0, static_cast<float>(w), static_cast<float>(h) * 0.7f,
                                                kSkyTop, Color::Lerp(kSkyTop, kSkyHorizon, 0.7f));
                             p.VerticalGradient(0, static_cast<float>(h) * 0.7f, static_cast<float>(w),
                                                static_cast<float>(h) * 0.3f + 1.0f,
                                                Color::Lerp(kSkyTop, kSkyHorizon, 0.7f), kSkyHorizon);
                         });
}

Sprite MoonSprite()
{
    return PaintedSprite("moon", 160, 160, 40.0f, {0.5f, 0.5f},
                         [](ImagePainter& p, int, int)
                         {
                             p.RadialGlow(80, 80, 80, kMoonGlow.WithAlpha(0.7f));
                             p.FillCircle(80, 80, 34, kMoon);
                             p.FillCircle(70, 72, 7, Color::Hex(0xc6e8b4));
                             p.FillCircle(92, 90, 5, Color::Hex(0xc6e8b4));
                             p.FillCircle(86, 66, 3.5f, Color::Hex(0xc6e8b4));
                         });
}

namespace
{
struct LayerStyle
{
    Color body, window;
    int height;
    int minW, maxW, minH, maxH;
    float lit;
    bool neon;
    uint64_t seed;
};

// One letter-like glyph of tube, `gw` × `gh`, from a handful of strokes.
void PaintGlyph(ImagePainter& p, Random& rnd, float gx, float gy, float gw, float gh, const Color& tube)
{
    constexpr float t = 2.0f;
    const float midY = gy + (gh - t) * 0.5f;
    switch (rnd.Range(0, 6))
    {
    case 0: // I
        p.FillRect(gx + (gw - t) * 0.5f, gy, t, gh, tube);
        break;
    case 1: // L
        p.FillRect(gx, gy, t, gh, tube);
        p.FillRect(gx, gy + gh - t, gw, t, tube);
        break;
    case 2: // O
        p.StrokeRoundedRect(gx + 1.0f, gy + 1.0f, gw - 2.0f, gh - 2.0f, 2.0f, t, tube);
        break;
    case 3: // E
        p.FillRect(gx, gy, t, gh, tube);
        p.FillRect(gx, gy, gw, t, tube);
        p.FillRect(gx, midY, gw * 0.7f, t, tube);
        p.FillRect(gx, gy + gh - t, gw, t, tube);
        break;
    case 4: // T
        p.FillRect(gx, gy, gw, t, tube);
        p.FillRect(gx + (gw - t) * 0.5f, gy, t, gh, tube);
        break;
    default: // H
        p.FillRect(gx, gy, t, gh, tube);
        p.FillRect(gx + gw - t, gy, t, gh, tube);
        p.FillRect(gx, midY, gw, t, tube);
        break;
    }
}

// A shop sign fixed to the facade at `fx`: a dark board with bolts (or a blade hung on a
// bracket) lettered in thin tube, a glyph here and there burnt out. Lettering on a board keeps
// it part of the building, not a bright token in the lane.
void PaintSign(ImagePainter& p, Random& rnd, float fx, float fw, float sy, float bottom, const Color& tube)
{
    constexpr float glyphW = 6.0f, glyphH = 8.0f, pitch = 9.0f;
    const Color lit = tube.WithAlpha(0.95f), dead = tube.WithAlpha(0.25f);
    const auto glyph = [&](float gx, float gy)
    { PaintGlyph(p, rnd, gx, gy, glyphW, glyphH, rnd.Value() < 0.12f ? dead : lit); };
    if (fw > 60.0f && rnd.Value() < 0.4f)
    {
        // A blade: a tall board standing off the facade's left edge on two arms.
        const int count = rnd.Range(3, 6);
        const float bh = static_cast<float>(count) * (glyphH + 3.0f) + 7.0f;
        const float by = std::min(sy, bottom - bh);
        const float bx = fx + 8.0f;
        p.FillRect(fx + 2.0f, by + 4.0f, 8.0f, 2.0f, kOutline);
        p.FillRect(fx + 2.0f, by + bh - 6.0f, 8.0f, 2.0f, kOutline);
        p.FillRoundedRect(bx - 5.0f, by - 5.0f, 24.0f, bh + 10.0f, 6.0f, tube.WithAlpha(0.08f));
        p.FillRoundedRect(bx, by, 14.0f, bh, 2.0f, kSignBoard);
        p.StrokeRoundedRect(bx, by, 14.0f, bh, 2.0f, 1.5f, kOutline);
        p.FillRect(bx + 2.0f, by + 2.0f, 10.0f, bh - 4.0f, tube.WithAlpha(0.16f));
        for (int i = 0; i < count; ++i)
            glyph(bx + 4.0f, by + 4.0f + static_cast<float>(i) * (glyphH + 3.0f));
        return;
    }
    // A board across the facade, as wide as the building allows.
    const float bw = std::min(fw - 12.0f, 72.0f);
    const float bx = fx + 6.0f, bh = glyphH + 8.0f;
    // The light the tubes throw on the wall round the board.
    p.FillRoundedRect(bx - 6.0f, sy - 6.0f, bw + 12.0f, bh + 12.0f, 8.0f, tube.WithAlpha(0.08f));
    p.FillRoundedRect(bx, sy, bw, bh, 2.0f, kSignBoard);
    p.StrokeRoundedRect(bx, sy, bw, bh, 2.0f, 1.5f, kOutline);
    p.FillRect(bx + 2.0f, sy + 2.0f, bw - 4.0f, bh - 4.0f, tube.WithAlpha(0.16f));
    for (const float boltX : {bx + 2.0f, bx + bw - 4.0f})
    {
        p.FillRect(boltX, sy + 2.0f, 2.0f, 2.0f, kMetal);
        p.FillRect(boltX, sy + bh - 4.0f, 2.0f, 2.0f, kMetal);
    }
    // Words of three to five letters with a space between them.
    const float end = bx + bw - 6.0f;
    float gx = bx + 6.0f;
    while (gx + glyphW <= end)
    {
        const int letters = rnd.Range(3, 6);
        for (int i = 0; i < letters && gx + glyphW <= end; ++i, gx += pitch)
            glyph(gx, sy + 4.0f);
        gx += pitch * 0.6f;
    }
}

void PaintLayer(ImagePainter& p, int w, int h, const LayerStyle& s)
{
    Random rnd(s.seed);
    int x = rnd.Range(0, 12);
    while (true)
    {
        const int bw = rnd.Range(s.minW, s.maxW + 1);
        // The last building stops short of the edge, so the tile repeats without a seam.
        if (x + bw > w - 6)
            break;
        const int bh = rnd.Range(s.minH, s.maxH + 1);
        const auto fx = static_cast<float>(x), fy = static_cast<float>(h - bh);
        const auto fw = static_cast<float>(bw), fh = static_cast<float>(bh);
        p.FillRect(fx, fy, fw, fh + 1.0f, s.body);
        // Roof furniture: a spire, an antenna or a water tank.
        const int roof = rnd.Range(0, 5);
        if (roof == 0)
            p.FillPolygon({{fx + fw * 0.3f, fy}, {fx + fw * 0.5f, fy - fh * 0.18f}, {fx + fw * 0.7f, fy}},
                          s.body);
        else if (roof == 1)
            p.Line({fx + fw * 0.7f, fy}, {fx + fw * 0.7f, fy - 22.0f}, 2.0f, s.body);
        else if (roof == 2 && bw > 40)
        {
            p.FillRect(fx + fw * 0.2f, fy - 14.0f, 16.0f, 14.0f, s.body);
            p.FillRect(fx + fw * 0.2f + 3.0f, fy - 20.0f, 10.0f, 6.0f, s.body);
        }
        // Windows on a grid, some lit.
        const float cell = bw > 70 ? 12.0f : 10.0f;
        for (float wy = fy + 10.0f; wy + 8.0f < static_cast<float>(h) - 6.0f; wy += cell)
            for (float wx = fx + 6.0f; wx + 6.0f < fx + fw - 4.0f; wx += cell * 0.8f)
                if (rnd.Value() < s.lit)
                    p.FillRect(wx, wy, 5.0f, 6.0f, s.window.WithAlpha(rnd.Range(0.55f, 1.0f)));
        if (s.neon && rnd.Value() < 0.45f && bw > 36)
        {
            const Color tube = rnd.Value() < 0.5f ? kSignViolet : kSignOrchid;
            const float sy = fy + fh * rnd.Range(0.15f, 0.45f);
            // The sign's own draws come from a source of their own, so the skyline after it
            // stays where it was.
            Random signRnd(s.seed * 4099u + static_cast<uint64_t>(x));
            PaintSign(p, signRnd, fx, fw, sy, static_cast<float>(h) - 8.0f, tube);
        }
        x += bw + rnd.Range(0, 10);
    }
    (void)s.height;
}
} // namespace

Sprite CityLayerSprite(int layer)
{
    static const LayerStyle styles[3] = {
        {kCityFar, kCityFarWindow, 320, 50, 110, 120, 300, 0.22f, false, 301},
        {kCityMid, kCityMidWindow, 256, 60, 120, 90, 220, 0.30f, false, 302},
        {kCityNear, kCityMidWindow, 224, 70, 150, 60, 180, 0.18f, true, 303},
    };
    layer = std::clamp(layer, 0, 2);
    const LayerStyle& s = styles[layer];
    return PaintedSprite("city" + std::to_string(layer), 1024, s.height, 1024.0f / kCityTileWidth,
                         {0.0f, 0.0f},
                         [style = s](ImagePainter& p, int w, int h) { PaintLayer(p, w, h, style); });
}

Sprite GroundSprite()
{
    return PaintedSprite("ground", 1024, 96, 1024.0f / kCityTileWidth, {0.0f, 1.0f},
                         [](ImagePainter& p, int w, int h)
                         {
                             const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
                             p.FillRect(0, 0, fw, fh, kAsphalt);
                             p.VerticalGradient(0, 30, fw, fh - 30, kAsphalt, kAsphaltDark);
                             // The kerb the hero runs on, with its joints.
                             p.FillRect(0, 0, fw, 10, kKerb);
                             p.FillRect(0, 10, fw, 3, kOutline.WithAlpha(0.6f));
                             for (float x = 0; x < fw; x += 64.0f)
                                 p.FillRect(x, 0, 2, 10, kOutline.WithAlpha(0.5f));
                             for (float x = 16; x < fw; x += 128.0f)
                                 p.FillRect(x, 52, 64, 5, kRoadLine.WithAlpha(0.85f));
                             Random rnd(304);
                             for (int i = 0; i < 700; ++i)
                             {
                                 // One draw per statement, in the order the texture was first
                                 // painted with.
                                 const bool dark = rnd.Value() < 0.5f;
                                 const int gy = rnd.Range(14, h);
                                 const int gx = rnd.Range(0, w);
                                 p.FillRect(static_cast<float>(gx), static_cast<float>(gy), 2, 2,
                                            (dark ? kAsphaltDark : kKerb).WithAlpha(0.5f));
                             }
                         });
}
} // namespace gm::art
