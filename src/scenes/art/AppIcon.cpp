#include "scenes/art/AppIcon.h"

#include "platform/render/ImagePainter.h"
#include "scenes/art/Palette.h"
#include "scenes/art/PartPainting.h"

namespace gm::art
{
Image AppIcon(int size)
{
    Image image(size, size);
    ImagePainter p(image);
    // Drawn on a 256 grid and scaled, so every size has the same look.
    const float s = static_cast<float>(size) / 256.0f;
    p.Clear(Color(0.0f, 0.0f, 0.0f, 0.0f));

    // The tile: the night sky, the moon, the roofs of the city.
    p.FillRoundedRect(8 * s, 8 * s, 240 * s, 240 * s, 44 * s, palette::kOutline);
    p.FillRoundedRect(14 * s, 14 * s, 228 * s, 228 * s, 38 * s, palette::kSkyTop);
    p.FillRoundedRect(14 * s, 120 * s, 228 * s, 122 * s, 38 * s, Color::Hex(0x5b2b63, 0.7f));
    p.RadialGlow(188 * s, 58 * s, 46 * s, palette::kMoonGlow);
    p.FillCircle(188 * s, 58 * s, 18 * s, palette::kMoon);
    for (int i = 0; i < 4; ++i)
    {
        const float x = (44 + static_cast<float>(i) * 44) * s;
        const float h = static_cast<float>(50 + (i * 37) % 50) * s;
        p.FillRect(x, 230 * s - h, 36 * s, h, palette::kCityFar);
    }

    // The jet flame under the head.
    p.FillEllipse(128 * s, 214 * s, 30 * s, 26 * s, palette::kFlameOuter);
    p.FillEllipse(128 * s, 208 * s, 16 * s, 18 * s, palette::kFlameInner);

    // The head: armour, its shade, the visor with its glow, an antenna.
    p.Line(Vec2(128 * s, 56 * s), Vec2(150 * s, 30 * s), 6 * s, palette::kOutline);
    p.FillCircle(150 * s, 30 * s, 9 * s, palette::kDanger);
    OutlinedBox(p, 58 * s, 56 * s, 140 * s, 132 * s, 34 * s, 7 * s, palette::kRobotArmour);
    p.FillRoundedRect(66 * s, 150 * s, 124 * s, 30 * s, 16 * s, palette::kRobotShade);
    p.RadialGlow(128 * s, 112 * s, 78 * s, Color::Hex(0xffab2e, 0.35f));
    OutlinedBox(p, 74 * s, 92 * s, 108 * s, 40 * s, 18 * s, 5 * s, palette::kVisor);
    p.FillRoundedRect(86 * s, 100 * s, 46 * s, 12 * s, 6 * s, palette::kVisorHot);
    p.FillRect(96 * s, 156 * s, 64 * s, 8 * s, palette::kRobotBlue);
    return image;
}
} // namespace gm::art
