/*
 * Paints the store's icons and the menu backdrop from simple shapes. A single switch picks the
 * drawing for an icon, with small helpers for the coin and the padlock, which several icons share.
 * The icons are square, so one width w serves for both axes; positions are mainly fractions of it,
 * while stroke widths and corner radii are fixed pixels and do not grow with the canvas. y runs
 * downwards, and later shapes cover earlier ones.
 */
#include "scenes/art/StoreArt.h"

#include "scenes/art/ArtCache.h"
#include "scenes/art/Palette.h"

#include <string>

namespace gm::art
{
using namespace palette;

namespace
{
// Three layers give the coin its depth: a dark disc of radius r, a face of 0.78r that leaves a
// rim, and a small highlight up and to the left. With r = 20 the rim is 4.4 wide.
void CoinAt(ImagePainter& p, float x, float y, float r)
{
    p.FillCircle(x, y, r, kCoinDark);
    p.FillCircle(x, y, r * 0.78f, kCoin);
    p.FillEllipse(x - r * 0.25f, y - r * 0.3f, r * 0.22f, r * 0.14f, Color::Hex(0xfff3b0));
}

// Paints the shackle first and the body over its lower end, so the body hides whatever hangs below
// 0.42w.
void Lock(ImagePainter& p, float w, bool open)
{
    const float c = w * 0.5f;
    if (open)
    {
        p.StrokeCircle(w * 0.66f, w * 0.36f, w * 0.16f, 10, kMetalLight);
        // Cuts the ring at its centre line, 0.36w, to leave an arch that ends 0.06w above the body
        // and looks lifted. It must run before the body is painted, because the erased area
        // reaches down to 0.56w and would bite into it.
        p.EraseRect(w * 0.4f, w * 0.36f, w * 0.6f, w * 0.2f);
    }
    else
    {
        p.StrokeCircle(c, w * 0.36f, w * 0.18f, 10, kMetalLight);
    }
    p.FillRoundedRect(w * 0.24f, w * 0.42f, w * 0.52f, w * 0.42f, 10, open ? kNeonGreen : kHazard);
    p.FillCircle(c, w * 0.6f, w * 0.06f, kOutline);
    p.FillRect(c - 3, w * 0.6f, 6, w * 0.12f, kOutline);
}

// Each case paints onto the same canvas and ends with a break. A value outside the enum matches no
// case and leaves the canvas untouched.
void PaintStoreIcon(ImagePainter& p, float w, StoreIcon icon)
{
    const float c = w * 0.5f;
    switch (icon)
    {
    case StoreIcon::Turbo:
        p.FillPolygon({{w * 0.58f, w * 0.08f},
                       {w * 0.24f, w * 0.56f},
                       {w * 0.48f, w * 0.56f},
                       {w * 0.4f, w * 0.92f},
                       {w * 0.78f, w * 0.4f},
                       {w * 0.54f, w * 0.4f}},
                      kNeonCyan);
        break;
    case StoreIcon::Armor:
        p.FillPolygon({{c, w * 0.08f},
                       {w * 0.86f, w * 0.22f},
                       {w * 0.8f, w * 0.6f},
                       {c, w * 0.92f},
                       {w * 0.2f, w * 0.6f},
                       {w * 0.14f, w * 0.22f}},
                      kRobotBlue);
        // This lighter shape has its left edge on the centre line, so the right half of the shield
        // looks lit.
        p.FillPolygon({{c, w * 0.2f}, {w * 0.74f, w * 0.3f}, {w * 0.7f, w * 0.58f}, {c, w * 0.8f}},
                      Color::Hex(0x5b96ff));
        break;
    case StoreIcon::Health:
        p.FillRoundedRect(w * 0.14f, w * 0.26f, w * 0.72f, w * 0.56f, 14, kRobotArmour);
        // The two bars of the cross share the centre (0.5w, 0.54w), which is also the middle of
        // the case.
        p.FillRect(w * 0.42f, w * 0.34f, w * 0.16f, w * 0.4f, kHealth);
        p.FillRect(w * 0.3f, w * 0.46f, w * 0.4f, w * 0.16f, kHealth);
        p.FillRoundedRect(w * 0.38f, w * 0.16f, w * 0.24f, w * 0.12f, 4, kMetalLight);
        break;
    case StoreIcon::Time:
        p.FillRect(w * 0.22f, w * 0.1f, w * 0.56f, w * 0.08f, kMetalLight);
        p.FillRect(w * 0.22f, w * 0.82f, w * 0.56f, w * 0.08f, kMetalLight);
        // The glass narrows to a waist 8 pixels wide at the centre. It is half transparent and
        // goes down first, so that the filling painted next keeps its full colour.
        p.FillPolygon({{w * 0.28f, w * 0.18f},
                       {w * 0.72f, w * 0.18f},
                       {c + 4, c},
                       {w * 0.72f, w * 0.82f},
                       {w * 0.28f, w * 0.82f},
                       {c - 4, c}},
                      Color::Hex(0xd8f6ff, 0.5f));
        p.FillPolygon({{w * 0.34f, w * 0.8f}, {w * 0.66f, w * 0.8f}, {c, w * 0.6f}}, kAntiVirus);
        p.FillPolygon({{w * 0.36f, w * 0.24f}, {w * 0.64f, w * 0.24f}, {c, w * 0.42f}}, kAntiVirus);
        break;
    case StoreIcon::Revive:
        p.FillRoundedRect(w * 0.2f, w * 0.22f, w * 0.6f, w * 0.56f, 18, kRobotArmour);
        p.FillRoundedRect(w * 0.28f, w * 0.38f, w * 0.44f, w * 0.16f, 8, kVisor);
        p.FillRect(w * 0.46f, w * 0.08f, w * 0.08f, w * 0.14f, kMetalLight);
        p.FillCircle(c, w * 0.08f, w * 0.06f, kNeonGreen);
        // The two bars make a plus sign, both centred on (0.77w, 0.66w).
        p.FillRect(w * 0.62f, w * 0.62f, w * 0.3f, w * 0.08f, kNeonGreen);
        p.FillRect(w * 0.73f, w * 0.51f, w * 0.08f, w * 0.3f, kNeonGreen);
        break;
    case StoreIcon::CoinGun:
        p.FillRoundedRect(w * 0.1f, w * 0.3f, w * 0.66f, w * 0.2f, 6, kMetal);
        p.FillRect(w * 0.7f, w * 0.34f, w * 0.2f, w * 0.1f, kMetalLight);
        p.FillPolygon(
            {{w * 0.2f, w * 0.5f}, {w * 0.38f, w * 0.5f}, {w * 0.32f, w * 0.82f}, {w * 0.14f, w * 0.82f}},
            kMetalDark);
        CoinAt(p, w * 0.66f, w * 0.7f, w * 0.16f);
        break;
    case StoreIcon::LockClosed:
        Lock(p, w, false);
        break;
    case StoreIcon::LockOpen:
        Lock(p, w, true);
        break;
    case StoreIcon::CoinsSmall:
        CoinAt(p, c, w * 0.56f, w * 0.24f);
        break;
    case StoreIcon::CoinsMedium:
        CoinAt(p, w * 0.36f, w * 0.62f, w * 0.2f);
        CoinAt(p, w * 0.64f, w * 0.62f, w * 0.2f);
        // The upper coin comes last and overlaps both lower ones, as if resting on them.
        CoinAt(p, c, w * 0.38f, w * 0.2f);
        break;
    case StoreIcon::CoinsLarge:
        // Row 0 has one coin, row 1 two and row 2 three, six in all. Subtracting row * 0.5 centres
        // each row: in row 2 the offsets are -0.26w, 0 and 0.26w. The step is a little less than
        // the coin's width of 0.28w, so neighbours just touch over one another.
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i <= row; ++i)
                CoinAt(p, c + (static_cast<float>(i) - static_cast<float>(row) * 0.5f) * w * 0.26f,
                       w * 0.24f + static_cast<float>(row) * w * 0.24f, w * 0.14f);
        break;
    case StoreIcon::Shine:
        // The points alternate between the edges of the canvas and inner corners 0.08w from the
        // centre on both axes, which gives four thin rays.
        p.FillPolygon({{c, 0},
                       {c + w * 0.08f, c - w * 0.08f},
                       {w, c},
                       {c + w * 0.08f, c + w * 0.08f},
                       {c, w},
                       {c - w * 0.08f, c + w * 0.08f},
                       {0, c},
                       {c - w * 0.08f, c - w * 0.08f}},
                      Color::White());
        break;
    case StoreIcon::Gift:
        p.FillRoundedRect(w * 0.16f, w * 0.4f, w * 0.68f, w * 0.48f, 8, kNeonPink);
        p.FillRoundedRect(w * 0.1f, w * 0.28f, w * 0.8f, w * 0.16f, 6, Color::Hex(0xff7dbd));
        // The ribbon runs from the lid's top at 0.28w to the box's bottom at 0.88w, so it is
        // painted after both.
        p.FillRect(w * 0.44f, w * 0.28f, w * 0.12f, w * 0.6f, kHazard);
        p.FillEllipse(w * 0.38f, w * 0.22f, w * 0.12f, w * 0.07f, kHazard);
        p.FillEllipse(w * 0.62f, w * 0.22f, w * 0.12f, w * 0.07f, kHazard);
        break;
    }
}
} // namespace

Sprite StoreSprite(StoreIcon icon)
{
    return PaintedSprite("store-" + std::to_string(static_cast<int>(icon)), 128, 128, 100.0f, {0.5f, 0.5f},
                         [&](ImagePainter& p, int w, int)
                         { PaintStoreIcon(p, static_cast<float>(w), icon); });
}

// The colour changes only from top to bottom, so a narrow canvas loses nothing when it is
// stretched sideways.
Sprite MenuBackdropSprite()
{
    return PaintedSprite(
        "menu-backdrop", 64, 256, 100.0f, {0.5f, 0.5f},
        [](ImagePainter& p, int w, int h)
        { p.VerticalGradient(0, 0, static_cast<float>(w), static_cast<float>(h), kSkyTop, kSkyHorizon); });
}
} // namespace gm::art
