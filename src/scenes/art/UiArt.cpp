/*
 * Paints the interface's icons, panel, button and gauge, and registers two hearts as resources.
 * PaintIcon draws one icon on a square picture, and IconSprite gives that picture its name and
 * size. The panel, button and gauge frame add a border to the sprite they get back, so they can
 * stretch without bending their corners. RegisterUiResources only hands over functions that call
 * IconSprite when they are run. In the painters y grows downward.
 */
#include "scenes/art/UiArt.h"

#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/art/ArtCache.h"
#include "scenes/art/Palette.h"
#include "scenes/art/PartPainting.h"

#include <string>

namespace gm::art
{
using namespace palette;

namespace
{
// Draws one shape twice, in the edge colour and then 7 pixels smaller in the fill, which leaves an
// outline. At w = 128 the lobes shrink from radius 25.6 to 18.6 and the tip rises by 9.8. The
// inset is in pixels, so a w below 35 would make the inner radius negative.
void Heart(ImagePainter& p, float w, const Color& fill, const Color& edge)
{
    const auto shape = [&](float inset, const Color& c)
    {
        p.FillCircle(w * 0.33f, w * 0.38f, w * 0.2f - inset, c);
        p.FillCircle(w * 0.67f, w * 0.38f, w * 0.2f - inset, c);
        p.FillPolygon({{w * 0.14f + inset, w * 0.44f},
                       {w * 0.86f - inset, w * 0.44f},
                       {w * 0.5f, w * 0.86f - inset * 1.4f}},
                      c);
    };
    shape(0.0f, edge);
    shape(7.0f, fill);
}

// Positions are mostly fractions of w, but line widths and corner radii are plain pixels, so the
// proportions change at another size. White icons take on the exact colour of a tint. A value with
// no case leaves the picture blank.
void PaintIcon(ImagePainter& p, float w, UiIcon icon)
{
    const Color white = Color::White();
    const float c = w * 0.5f;
    switch (icon)
    {
    case UiIcon::HeartFull:
        Heart(p, w, kHealth, kOutline);
        p.FillEllipse(w * 0.32f, w * 0.33f, 8, 6, Color::Hex(0xffc0c8));
        break;
    case UiIcon::HeartEmpty:
        Heart(p, w, Color::Hex(0x3a3450), kOutline);
        break;
    case UiIcon::Coin:
        OutlinedCircle(p, c, c, w * 0.42f, 5, kCoinDark);
        p.FillCircle(c, c, w * 0.32f, kCoin);
        p.FillCircle(c, c, w * 0.12f, kCoinDark);
        break;
    case UiIcon::Pause:
        p.FillRoundedRect(w * 0.26f, w * 0.2f, w * 0.16f, w * 0.6f, 6, white);
        p.FillRoundedRect(w * 0.58f, w * 0.2f, w * 0.16f, w * 0.6f, 6, white);
        break;
    case UiIcon::Play:
        p.FillPolygon({{w * 0.3f, w * 0.2f}, {w * 0.8f, c}, {w * 0.3f, w * 0.8f}}, white);
        break;
    case UiIcon::SoundOn:
    case UiIcon::SoundOff:
        if (icon == UiIcon::SoundOn)
        {
            // Two arcs: whole rings with their left halves cut away, then the speaker over them.
            p.StrokeCircle(w * 0.56f, c, w * 0.16f, 7, white);
            p.StrokeCircle(w * 0.56f, c, w * 0.3f, 7, white);
            p.EraseRect(0, 0, w * 0.6f, w);
        }
        else
        {
            p.Line({w * 0.64f, w * 0.36f}, {w * 0.88f, w * 0.64f}, 9, white);
            p.Line({w * 0.88f, w * 0.36f}, {w * 0.64f, w * 0.64f}, 9, white);
        }
        p.FillPolygon({{w * 0.16f, w * 0.38f},
                       {w * 0.34f, w * 0.38f},
                       {w * 0.56f, w * 0.18f},
                       {w * 0.56f, w * 0.82f},
                       {w * 0.34f, w * 0.62f},
                       {w * 0.16f, w * 0.62f}},
                      white);
        break;
    case UiIcon::MusicOn:
    case UiIcon::MusicOff:
        p.FillEllipse(w * 0.32f, w * 0.72f, w * 0.13f, w * 0.1f, white);
        p.FillEllipse(w * 0.7f, w * 0.64f, w * 0.13f, w * 0.1f, white);
        p.Line({w * 0.43f, w * 0.72f}, {w * 0.43f, w * 0.22f}, 8, white);
        p.Line({w * 0.81f, w * 0.64f}, {w * 0.81f, w * 0.14f}, 8, white);
        p.Line({w * 0.43f, w * 0.22f}, {w * 0.81f, w * 0.14f}, 14, white);
        // The strike comes last so that it lies over the notes.
        if (icon == UiIcon::MusicOff)
            p.Line({w * 0.12f, w * 0.12f}, {w * 0.88f, w * 0.88f}, 10, kDanger);
        break;
    case UiIcon::Close:
        p.Line({w * 0.25f, w * 0.25f}, {w * 0.75f, w * 0.75f}, 14, white);
        p.Line({w * 0.75f, w * 0.25f}, {w * 0.25f, w * 0.75f}, 14, white);
        break;
    case UiIcon::Home:
        p.FillPolygon({{c, w * 0.16f}, {w * 0.86f, w * 0.5f}, {w * 0.14f, w * 0.5f}}, white);
        p.FillRect(w * 0.24f, w * 0.48f, w * 0.52f, w * 0.36f, white);
        // Erasing leaves a see-through door that shows what is behind the icon; it ends at 0.84w,
        // the foot of the wall.
        p.EraseRect(w * 0.43f, w * 0.6f, w * 0.14f, w * 0.24f);
        break;
    case UiIcon::Retry:
        p.StrokeCircle(c, c, w * 0.28f, 12, white);
        // Opens the ring at its upper right. This must come before the arrow head, which lies
        // partly in the erased area. The head is centred on 0.22w, the top of a ring of radius
        // 0.28w.
        p.EraseRect(c, w * 0.1f, w * 0.4f, w * 0.32f);
        p.FillPolygon({{c - 4, w * 0.08f}, {c + 26, w * 0.22f}, {c - 4, w * 0.36f}}, white);
        break;
    case UiIcon::Skull:
        OutlinedCircle(p, c, w * 0.44f, w * 0.32f, 5, kRobotArmour);
        OutlinedBox(p, w * 0.32f, w * 0.6f, w * 0.36f, w * 0.24f, 8, 5, kRobotArmour);
        p.FillCircle(w * 0.38f, w * 0.46f, w * 0.09f, kOutline);
        p.FillCircle(w * 0.62f, w * 0.46f, w * 0.09f, kOutline);
        p.FillRect(w * 0.44f, w * 0.7f, 5, w * 0.14f, kOutline);
        p.FillRect(w * 0.53f, w * 0.7f, 5, w * 0.14f, kOutline);
        break;
    case UiIcon::Clock:
        p.StrokeCircle(c, c, w * 0.36f, 10, white);
        p.Line({c, c}, {c, w * 0.28f}, 9, white);
        p.Line({c, c}, {w * 0.68f, w * 0.6f}, 9, white);
        break;
    case UiIcon::Virus:
        for (int i = 0; i < 8; ++i)
        {
            // Eight spikes, 45 degrees apart. For i = 2 the direction is (0, 1), straight down,
            // and at w = 128 the tip's centre is 64 + 53.8 = 117.8, so with its radius of 8 it
            // still fits.
            const float a = static_cast<float>(i) * glm::pi<float>() / 4.0f;
            const Vec2 d(std::cos(a), std::sin(a));
            p.Line(Vec2(c) + d * (w * 0.2f), Vec2(c) + d * (w * 0.42f), 7, kNeonGreen);
            p.FillCircle(c + d.x * w * 0.42f, c + d.y * w * 0.42f, 8, kNeonGreen);
        }
        // Painted over the spikes to hide their inner ends, which start at 0.2w, inside this
        // radius of 0.27w.
        OutlinedCircle(p, c, c, w * 0.27f, 5, kNeonGreen);
        p.FillCircle(c - 8, c - 6, 7, kGreenZombieDark);
        p.FillCircle(c + 10, c + 8, 5, kGreenZombieDark);
        break;
    }
}
} // namespace

Sprite IconSprite(UiIcon icon)
{
    // The number in the name keeps the icons apart. The painter captures the icon by value because
    // it may run after this call has returned.
    return PaintedSprite("icon-" + std::to_string(static_cast<int>(icon)), 128, 128, 100.0f, {0.5f, 0.5f},
                         [icon](ImagePainter& p, int w, int) { PaintIcon(p, static_cast<float>(w), icon); });
}

Sprite PanelSprite()
{
    Sprite s = PaintedSprite("panel", 96, 96, 100.0f, {0.5f, 0.5f},
                             [](ImagePainter& p, int iw, int)
                             {
                                 const auto w = static_cast<float>(iw);
                                 p.FillRoundedRect(0, 0, w, w, 24, kPanelEdge);
                                 // The radius 19 is 24 less the 5 pixel edge, which keeps that
                                 // edge even round the corners.
                                 p.FillRoundedRect(5, 5, w - 10, w - 10, 19, kPanel);
                                 p.FillRoundedRect(5, 5, w - 10, 14, 8, Color::Hex(0xffffff, 0.06f));
                             });
    // The border equals the corner radius, so slicing keeps the round corners whole and stretches
    // only what is between them.
    s.border = {24.0f, 24.0f, 24.0f, 24.0f};
    return s;
}

Sprite ButtonSprite()
{
    Sprite s = PaintedSprite("button", 80, 80, 100.0f, {0.5f, 0.5f},
                             [](ImagePainter& p, int iw, int)
                             {
                                 const auto w = static_cast<float>(iw);
                                 // The three plates end at 80, 74 and 69, so a dark rim and a blue
                                 // band show below the face and the button looks raised.
                                 p.FillRoundedRect(0, 4, w, w - 4, 20, kOutline);
                                 p.FillRoundedRect(0, 0, w, w - 6, 20, Color::Hex(0x1f4c99));
                                 p.FillRoundedRect(4, 3, w - 8, w - 14, 16, kButton);
                                 p.FillRoundedRect(10, 7, w - 20, 12, 6, Color::Hex(0xffffff, 0.18f));
                             });
    s.border = {20.0f, 20.0f, 20.0f, 20.0f};
    return s;
}

Sprite GaugeFrameSprite()
{
    Sprite s = PaintedSprite("gauge-frame", 64, 32, 100.0f, {0.5f, 0.5f},
                             [](ImagePainter& p, int iw, int ih)
                             {
                                 p.FillRoundedRect(0, 0, static_cast<float>(iw), static_cast<float>(ih), 12,
                                                   kOutline);
                                 p.FillRoundedRect(4, 4, static_cast<float>(iw) - 8,
                                                   static_cast<float>(ih) - 8, 8, Color::Hex(0x2b2645));
                             });
    // A border of 14 clears the corner radius of 12 and leaves 4 of the 32 pixels of height to
    // stretch.
    s.border = {14.0f, 14.0f, 14.0f, 14.0f};
    return s;
}

// Plain white, so a tint alone sets the gauge's colour; with no corners to keep, it needs no
// border.
Sprite GaugeFillSprite()
{
    return PaintedSprite("gauge-fill", 8, 8, 100.0f, {0.5f, 0.5f},
                         [](ImagePainter& p, int w, int h)
                         { p.FillRect(0, 0, static_cast<float>(w), static_cast<float>(h), Color::White()); });
}

void RegisterUiResources(Resources& resources)
{
    const struct
    {
        const char* path;
        UiIcon icon;
    } hearts[] = {{"GUI/GUIHeartFull", UiIcon::HeartFull}, {"GUI/GUIHeartEmpty", UiIcon::HeartEmpty}};
    for (const auto& heart : hearts)
    {
        // Copied so that the functions below hold their own icon; the array is local and may be
        // gone when they run.
        const UiIcon icon = heart.icon;
        resources.AddSprite(heart.path, [icon] { return IconSprite(icon); });
        Template tmpl;
        // Drops the four characters "GUI/", so "GUI/GUIHeartFull" becomes "GUIHeartFull"; a new
        // path in the table needs the same prefix.
        tmpl.name = std::string(heart.path).substr(4);
        tmpl.build = [icon](GameObject& root)
        {
            const Sprite sprite = IconSprite(icon);
            auto& rect = root.AddComponent<ui::RectTransform>();
            rect.SizeDelta = sprite.sizePixels;
            auto& image = root.AddComponent<ui::Image>();
            image.Sprite = sprite;
            image.PreserveAspect = true;
            // Lets touches pass through a heart to what lies behind it.
            image.RaycastTarget = false;
        };
        resources.AddTemplate(heart.path, std::move(tmpl));
    }
}
} // namespace gm::art
