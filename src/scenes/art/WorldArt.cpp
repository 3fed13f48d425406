/*
 * Paints the barricades and pickups of the world in code, from filled and outlined shapes, with no
 * image files. Each function hands PaintedSprite a name, a size in pixels, 128 pixels to the world
 * unit, a pivot in fractions of the size, and a lambda that does the painting. Inside a lambda y
 * grows downwards from the top edge, while the pivot's y counts upwards from the bottom. Later
 * shapes cover earlier ones, so the order of the calls is the order of the layers. The functions
 * keep no state of their own here.
 */
#include "scenes/art/WorldArt.h"

#include "scenes/art/ArtCache.h"
#include "scenes/art/Palette.h"
#include "scenes/art/PartPainting.h"

#include <algorithm>
#include <string>

namespace gm::art
{
using namespace palette;

// 64 × 154 pixels at 128 to the unit give 0.5 × 1.2 units. The post is painted first, then the
// base and the head over its two ends, which hides the joints.
Sprite LaserEmitterSprite()
{
    return PaintedSprite("laser-emitter", 64, 154, 128.0f, {0.5f, 0.0f},
                         [](ImagePainter& p, int iw, int ih)
                         {
                             const auto w = static_cast<float>(iw), h = static_cast<float>(ih);
                             OutlinedBox(p, w * 0.3f, h * 0.18f, w * 0.4f, h * 0.8f, 6, 4, kMetal);
                             OutlinedBox(p, 2, h * 0.86f, w - 4, h * 0.14f, 6, 4, kMetalDark);
                             OutlinedBox(p, w * 0.12f, 2, w * 0.76f, h * 0.18f, 10, 4, kMetalDark);
                             // The translucent halo goes under the lens; both share one centre, so
                             // the lens keeps its full colour and the halo shows as a ring around
                             // it.
                             p.FillCircle(w * 0.5f, h * 0.1f, w * 0.32f, kDanger.WithAlpha(0.35f));
                             OutlinedCircle(p, w * 0.5f, h * 0.1f, w * 0.2f, 3, kDanger);
                             // Three stripes at 0.35, 0.5 and 0.65 of the height, about 54, 77 and
                             // 100 px down, all above the base, which starts near 132. The 4 px
                             // inset on each side keeps them off the post's outline.
                             for (int i = 0; i < 3; ++i)
                                 p.FillRect(w * 0.3f + 4, h * (0.35f + 0.15f * static_cast<float>(i)),
                                            w * 0.4f - 8, 6, kHazard);
                         });
}

Sprite SpikeSprite()
{
    return PaintedSprite(
        "spikes", 256, 77, 128.0f, {0.5f, 0.0f},
        [](ImagePainter& p, int iw, int ih)
        {
            const auto w = static_cast<float>(iw), h = static_cast<float>(ih);
            const int n = 6;
            // Six spikes share the width less 4 px at either end: (256 - 8) / 6 is about 41.3 px
            // each, so the last one ends at 252.
            const float sw = (w - 8) / n;
            for (int i = 0; i < n; ++i)
            {
                const float x = 4 + sw * static_cast<float>(i);
                p.FillPolygon({{x, h * 0.8f}, {x + sw * 0.5f, 0}, {x + sw, h * 0.8f}}, kOutline);
                // The same triangle drawn smaller over the dark one, so what stays visible of the
                // dark one is the outline.
                p.FillPolygon({{x + 5, h * 0.78f}, {x + sw * 0.5f, 9}, {x + sw - 5, h * 0.78f}}, kMetalLight);
                // The red tip is 12 px wide at y = 22, where the dark triangle is about 14.8 px
                // wide, so a thin outline remains on both sides.
                p.FillPolygon({{x + sw * 0.5f - 6, 22}, {x + sw * 0.5f, 9}, {x + sw * 0.5f + 6, 22}},
                              kDanger);
            }
            // Painted last: the strip starts at 0.72 of the height and the triangles reach down to
            // 0.78 and 0.8, so it covers their lower edges and the spikes seem to grow out of it.
            OutlinedBox(p, 0, h * 0.72f, w, h * 0.28f, 8, 4, kMetalDark);
        });
}

Sprite WallSprite()
{
    return PaintedSprite("wall", 154, 384, 128.0f, {0.5f, 0.0f},
                         [](ImagePainter& p, int iw, int ih)
                         {
                             const auto w = static_cast<float>(iw), h = static_cast<float>(ih);
                             // The box starts 2 px in and has a 5 px outline, which is where the 7
                             // and the w - 14 of the details below come from: they begin just
                             // inside the outline.
                             OutlinedBox(p, 2, 2, w - 4, h - 4, 10, 5, Color::Hex(0x6f6a7d));
                             // Concrete blocks with a hazard band, so the player reads it as "do not fly
                             // into".
                             for (float y = 40; y < h - 20; y += 48)
                                 p.FillRect(7, y, w - 14, 4, Color::Hex(0x4f4b5c));
                             // Upright joints at y = 16, 112, 208 and 304, each 24 px long, so
                             // each ends on a horizontal joint (40, 136, 232, 328). A change to
                             // one loop's start or step needs the matching change in the other.
                             for (float y = 16; y < h - 20; y += 96)
                                 p.FillRect(w * 0.5f - 2, y, 4, 24, Color::Hex(0x4f4b5c));
                             // The band runs from about y = 161 to 201 and must follow the joints,
                             // because it covers the horizontal one at 184.
                             p.FillRect(7, h * 0.42f, w - 14, 40, kOutline);
                             // Slanted stripes 20 px wide, one every 40 px, so dark and bright
                             // alternate evenly. They span 4 to 36 of the band's 40 px, which
                             // leaves a dark edge above and below.
                             for (float x = -20; x < w; x += 40)
                                 p.FillPolygon({{std::max(x, 7.0f), h * 0.42f + 4},
                                                {x + 20, h * 0.42f + 4},
                                                {x + 40, h * 0.42f + 36},
                                                {x + 20, h * 0.42f + 36}},
                                               kHazard);
                         });
}

// The image is square, so the height goes unnamed and the width serves both axes; c is the centre
// in x and y.
Sprite CoinSprite()
{
    return PaintedSprite("coin", 96, 96, 128.0f, {0.5f, 0.5f},
                         [](ImagePainter& p, int iw, int)
                         {
                             const auto w = static_cast<float>(iw), c = w * 0.5f;
                             OutlinedCircle(p, c, c, c - 2, 4, kCoinDark);
                             // The face has a radius of 36 inside a disc of 46, which leaves the
                             // darker rim.
                             p.FillCircle(c, c, c - 12, kCoin);
                             // A hex nut: money in a city of machines.
                             p.FillPolygon({{c - 18, c - 10},
                                            {c, c - 21},
                                            {c + 18, c - 10},
                                            {c + 18, c + 10},
                                            {c, c + 21},
                                            {c - 18, c + 10}},
                                           kCoinDark);
                             // Filled with the face colour, so it reads as a hole through the nut.
                             p.FillCircle(c, c, 8, kCoin);
                             p.FillEllipse(c - 16, c - 22, 9, 5, Color::Hex(0xfff4c0, 0.9f));
                         });
}

Sprite HealthSprite()
{
    return PaintedSprite("health", 104, 104, 128.0f, {0.5f, 0.5f},
                         [](ImagePainter& p, int iw, int)
                         {
                             const auto w = static_cast<float>(iw);
                             OutlinedBox(p, 2, 2, w - 4, w - 4, 22, 5, kRobotArmour);
                             // Two bars, each 0.6 of the width long and 0.2 thick, cross at the
                             // centre of the square.
                             p.FillRect(w * 0.4f, w * 0.2f, w * 0.2f, w * 0.6f, kHealth);
                             p.FillRect(w * 0.2f, w * 0.4f, w * 0.6f, w * 0.2f, kHealth);
                         });
}

Sprite AntiVirusSprite()
{
    return PaintedSprite(
        "antivirus", 80, 112, 128.0f, {0.5f, 0.5f},
        [](ImagePainter& p, int iw, int ih)
        {
            const auto w = static_cast<float>(iw), h = static_cast<float>(ih);
            p.FillRoundedRect(0, h * 0.15f, w, h * 0.85f, 24, kAntiVirus.WithAlpha(0.25f));
            OutlinedBox(p, w * 0.3f, 2, w * 0.4f, h * 0.18f, 5, 4, kMetalLight);
            // The body starts at 0.16 of the height, above the cap's lower edge, and is painted
            // after it so that the two join without a gap.
            OutlinedBox(p, w * 0.12f, h * 0.16f, w * 0.76f, h * 0.8f, 18, 5, Color::Hex(0xd8f6ff));
            // Fills the vial from 0.45 of the height to 5 px above its bottom at 0.96 (0.45 +
            // 0.51). The inset equals the outline, and the radius of 13 is the body's 18 less
            // those 5, so the corners stay parallel.
            p.FillRoundedRect(w * 0.12f + 5, h * 0.45f, w * 0.76f - 10, h * 0.51f - 5, 13, kAntiVirus);
            p.FillRect(w * 0.44f, h * 0.52f, w * 0.12f, h * 0.3f, Color::White());
            p.FillRect(w * 0.32f, h * 0.61f, w * 0.36f, h * 0.11f, Color::White());
        });
}

Sprite WeaponPickupSprite(int tier)
{
    // Must come before the colour and the name are chosen: an unclamped 0 would take the tier 3
    // rim and show no chevron.
    tier = std::clamp(tier, 1, 3);
    const Color rim = tier == 1 ? kTier1 : tier == 2 ? kTier2 : kTier3;
    // The tier is part of the name because the picture depends on it; two tiers under one name
    // could not be told apart by it.
    return PaintedSprite("weapon-pickup-" + std::to_string(tier), 112, 112, 128.0f, {0.5f, 0.5f},
                         [rim, tier](ImagePainter& p, int iw, int)
                         {
                             const auto w = static_cast<float>(iw);
                             OutlinedBox(p, 2, 2, w - 4, w - 4, 18, 5, rim);
                             p.FillRoundedRect(12, 12, w - 24, w - 24, 12, kMetalDark);
                             // A gun silhouette and one chevron per tier.
                             p.FillRoundedRect(w * 0.2f, w * 0.3f, w * 0.5f, w * 0.16f, 5, kRobotArmour);
                             p.FillRect(w * 0.65f, w * 0.34f, w * 0.15f, w * 0.08f, kRobotArmour);
                             p.FillRoundedRect(w * 0.26f, w * 0.42f, w * 0.1f, w * 0.16f, 3, kRobotArmour);
                             for (int i = 0; i < tier; ++i)
                             {
                                 // Centres the row for any tier, 22 px apart: x = 56 for tier 1,
                                 // 45 and 67 for tier 2, 34, 56 and 78 for tier 3. A chevron is 20
                                 // px wide, so 2 px stay free between neighbours.
                                 const float x =
                                     w * 0.5f + (static_cast<float>(i) - (tier - 1) * 0.5f) * 22.0f;
                                 p.FillPolygon({{x - 10, w * 0.72f},
                                                {x, w * 0.62f},
                                                {x + 10, w * 0.72f},
                                                {x + 10, w * 0.8f},
                                                {x, w * 0.7f},
                                                {x - 10, w * 0.8f}},
                                               rim);
                             }
                         });
}
// The negative pivot puts the origin below the image: the middle is 0.5 + 0.4 = 0.9 of 96 px above
// it, 86.4 px or 0.675 units.
Sprite PointsChipSprite()
{
    // Drawn a little above its origin, which lies on the pavement.
    return PaintedSprite("points-chip", 96, 96, 128.0f, {0.5f, -0.4f},
                         [](ImagePainter& p, int iw, int)
                         {
                             const auto w = static_cast<float>(iw), c = w * 0.5f;
                             // A data chip: the robot's logs are worth points.
                             p.FillCircle(c, c, c - 2, kNeonCyan.WithAlpha(0.25f));
                             // Each pin is one bar from x = 8 to 88; the body, painted afterwards
                             // from 24 to 72, hides the middle and leaves 16 px showing on either
                             // side.
                             for (int i = 0; i < 3; ++i)
                             {
                                 const float y = c - 18 + 18 * static_cast<float>(i);
                                 p.FillRect(8, y - 3, w - 16, 6, kMetalLight);
                             }
                             OutlinedBox(p, c - 24, c - 24, 48, 48, 8, 4, kRobotJoint);
                             p.FillRoundedRect(c - 14, c - 14, 28, 28, 5, kNeonCyan);
                             p.FillRect(c - 6, c - 6, 12, 12, Color::White());
                         });
}

Sprite SpeedBonusSprite()
{
    return PaintedSprite("speed-bonus", 96, 112, 128.0f, {0.5f, 0.5f},
                         [](ImagePainter& p, int iw, int ih)
                         {
                             const auto w = static_cast<float>(iw), h = static_cast<float>(ih);
                             p.FillEllipse(w * 0.5f, h * 0.5f, w * 0.48f, h * 0.48f,
                                           kFlameOuter.WithAlpha(0.25f));
                             // A lightning bolt, outlined.
                             p.FillPolygon({{w * 0.62f, 2},
                                            {w * 0.14f, h * 0.58f},
                                            {w * 0.46f, h * 0.58f},
                                            {w * 0.34f, h - 2},
                                            {w * 0.86f, h * 0.4f},
                                            {w * 0.54f, h * 0.4f}},
                                           kOutline);
                             // The same six corners in the same order, drawn inwards, so the dark
                             // bolt remains as an outline. Move a corner here together with its
                             // partner above.
                             p.FillPolygon({{w * 0.58f, 12},
                                            {w * 0.24f, h * 0.53f},
                                            {w * 0.52f, h * 0.53f},
                                            {w * 0.42f, h - 14},
                                            {w * 0.76f, h * 0.45f},
                                            {w * 0.48f, h * 0.45f}},
                                           kFlameInner);
                         });
}

} // namespace gm::art
