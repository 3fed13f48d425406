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
            const Color neon = rnd.Value() < 0.5f ? kNeonGreen : kNeonPink;
            const float sy = fy + fh * rnd.Range(0.15f, 0.45f);
            const float sw = std::min(fw - 12.0f, 44.0f);
            p.FillRoundedRect(fx + 6.0f - 4.0f, sy - 4.0f, sw + 8.0f, 22.0f, 8.0f, neon.WithAlpha(0.25f));
            p.FillRoundedRect(fx + 6.0f, sy, sw, 14.0f, 4.0f, neon);
            p.FillRect(fx + 9.0f, sy + 5.0f, sw - 6.0f, 4.0f, s.body.WithAlpha(0.6f));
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
                                 p.FillRect(static_cast<float>(rnd.Range(0, w)),
                                            static_cast<float>(rnd.Range(14, h)), 2, 2,
                                            (rnd.Value() < 0.5f ? kAsphaltDark : kKerb).WithAlpha(0.5f));
                         });
}
} // namespace gm::art
