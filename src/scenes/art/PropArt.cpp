/*
 * Paints street props and road marks by code. Each function hands PaintedSprite a name, a size in
 * pixels, 128 pixels per world unit, a pivot and a painter. A painter may run after the call has
 * returned, so these capture nothing. Inside them y grows downward from the top edge, while a
 * pivot y of 0 is the bottom edge, and later shapes cover earlier ones.
 */
#include "scenes/art/PropArt.h"

#include "scenes/art/ArtCache.h"
#include "scenes/art/Palette.h"
#include "scenes/art/PartPainting.h"
#include "scenes/art/TubeLetters.h"

namespace gm::art
{
using namespace palette;

// At 128 pixels per unit, 90 × 640 gives 0.7 × 5 units. The pole is painted before the head and
// foot so that they hide its ends: it runs from y = 40 to 620, the head ends at 46 and the foot
// starts at 612.
Sprite StreetLampSprite()
{
    return PaintedSprite("street-lamp", 90, 640, 128.0f, {0.5f, 0.0f},
                         [](ImagePainter& p, int iw, int ih)
                         {
                             const auto w = static_cast<float>(iw), h = static_cast<float>(ih);
                             p.RadialGlow(w * 0.5f, 40, 44, kCityMidWindow.WithAlpha(0.5f));
                             OutlinedBox(p, w * 0.42f, 40, w * 0.16f, h - 60, 4, 3, kMetalDark);
                             OutlinedBox(p, w * 0.2f, 18, w * 0.6f, 28, 8, 3, kMetal);
                             p.FillRoundedRect(w * 0.28f, 40, w * 0.44f, 10, 4, kCityMidWindow);
                             OutlinedBox(p, w * 0.3f, h - 28, w * 0.4f, 26, 6, 3, kMetal);
                         });
}

Sprite BestFlagSprite()
{
    // The pivot is at 0.1 of 300 pixels, x = 30, which falls on the pole (22 to 36) and not on the
    // middle of the picture.
    return PaintedSprite("best-flag", 300, 720, 128.0f, {0.1f, 0.0f},
                         [](ImagePainter& p, int, int ih)
                         {
                             const auto h = static_cast<float>(ih);
                             OutlinedBox(p, 22, 10, 14, h - 20, 4, 3, kMetal);
                             OutlinedBox(p, 10, h - 26, 38, 24, 6, 3, kMetalDark);
                             p.FillRoundedRect(30, 14, 266, 124, 10, kNeonGreen.WithAlpha(0.18f));
                             OutlinedBox(p, 36, 20, 254, 112, 8, 3, kSignBoard);
                             // Four letters of 5 cells and 3 gaps make 23 cells, 230 pixels at 10
                             // a cell. From x = 48 the word ends at 278, leaving 12 pixels at
                             // either side of the board (36 to 290); a longer word needs a wider
                             // board.
                             tube::PaintWord(p, "BEST", 48, 41, 10, kNeonGreen);
                         });
}

Sprite CarWreckSprite()
{
    return PaintedSprite("car-wreck", 512, 205, 128.0f, {0.5f, 0.0f},
                         [](ImagePainter& p, int iw, int ih)
                         {
                             const auto w = static_cast<float>(iw), h = static_cast<float>(ih);
                             OutlinedBox(p, w * 0.22f, h * 0.12f, w * 0.5f, h * 0.42f, 26, 5,
                                         Color::Hex(0x5a3a4a));
                             p.FillRoundedRect(w * 0.27f, h * 0.2f, w * 0.18f, h * 0.26f, 8, kCityFarWindow);
                             p.FillRoundedRect(w * 0.49f, h * 0.2f, w * 0.18f, h * 0.26f, 8, kOutline);
                             // Painted after the cabin and windows, so it covers their lower edges
                             // from 0.42 of the height down.
                             OutlinedBox(p, 6, h * 0.42f, w - 12, h * 0.38f, 22, 5, Color::Hex(0x6e4658));
                             p.FillRect(w * 0.08f, h * 0.56f, w * 0.84f, 6, Color::Hex(0x3a2532));
                             for (const float cx : {w * 0.22f, w * 0.78f})
                             {
                                 OutlinedCircle(p, cx, h * 0.8f, h * 0.17f, 5, kMetalDark);
                                 p.FillCircle(cx, h * 0.8f, h * 0.07f, kMetal);
                             }
                             p.RadialGlow(w * 0.12f, h * 0.5f, 22, kFlameOuter.WithAlpha(0.45f));
                         });
}

Sprite TrashBinSprite()
{
    return PaintedSprite(
        "trash-bin", 104, 144, 128.0f, {0.5f, 0.0f},
        [](ImagePainter& p, int iw, int ih)
        {
            const auto w = static_cast<float>(iw), h = static_cast<float>(ih);
            OutlinedBox(p, w * 0.1f, h * 0.18f, w * 0.8f, h * 0.8f, 8, 4, kMetal);
            // The lid overlaps the body from 0.18 to 0.22 of the height, so no gap shows between
            // them.
            OutlinedBox(p, 2, h * 0.08f, w - 4, h * 0.14f, 6, 4, kMetalLight);
            for (int i = 0; i < 3; ++i)
                p.FillRect(w * (0.26f + 0.2f * static_cast<float>(i)), h * 0.34f, 6, h * 0.5f, kMetalDark);
            p.FillEllipse(w * 0.5f, h * 0.08f, w * 0.3f, h * 0.06f, kNeonGreen.WithAlpha(0.5f));
        });
}

Sprite SplatSprite()
{
    return PaintedSprite("zombie-splat", 230, 58, 128.0f, {0.5f, 0.0f},
                         [](ImagePainter& p, int iw, int ih)
                         {
                             const auto w = static_cast<float>(iw), h = static_cast<float>(ih);
                             p.FillEllipse(w * 0.5f, h * 0.6f, w * 0.46f, h * 0.36f, kGreenZombieDark);
                             p.FillEllipse(w * 0.45f, h * 0.55f, w * 0.3f, h * 0.26f, kVomit);
                             // The drops run from 0.08 to 0.93 of the width, and i % 3 puts them
                             // at 0.3, 0.4 and 0.5 of the height in turn, so they look scattered
                             // without random numbers.
                             for (int i = 0; i < 6; ++i)
                                 p.FillCircle(w * (0.08f + 0.17f * static_cast<float>(i)),
                                              h * (0.3f + 0.1f * static_cast<float>(i % 3)), h * 0.12f,
                                              kGreenZombie);
                         });
}
} // namespace gm::art
