/*
 * Turns painting callbacks into skeleton attachments and supplies the outlined shapes those
 * callbacks can draw with.
 */
#include "scenes/art/PartPainting.h"

#include "scenes/art/ArtCache.h"
#include "scenes/art/Palette.h"

#include <cmath>

namespace gm::art
{
// Takes w and h in world units, but hands the callback its canvas size in pixels.
Attachment Part(std::string_view name, float w, float h, Vec2 offset, float rotation,
                std::function<void(ImagePainter&, float w, float h)> paint)
{
    const int pw = static_cast<int>(std::ceil(w * kPartPixelsPerUnit));
    const int ph = static_cast<int>(std::ceil(h * kPartPixelsPerUnit));
    Attachment a;
    a.sprite = PaintedSprite(name, pw, ph, kPartPixelsPerUnit, {0.5f, 0.5f},
                             [paint = std::move(paint)](ImagePainter& p, int iw, int ih)
                             { paint(p, static_cast<float>(iw), static_cast<float>(ih)); });
    // Taken from the sprite, since rounding up to whole pixels can make it slightly larger than w
    // by h.
    a.size = a.sprite.WorldSize();
    a.offset = offset;
    a.rotation = rotation;
    return a;
}

void OutlinedBox(ImagePainter& p, float x, float y, float w, float h, float r, float o, const Color& fill)
{
    p.FillRoundedRect(x, y, w, h, r, palette::kOutline);
    // An outline thicker than the corner radius gives a square inner corner: r 3 with o 5 clamps
    // to 0.
    p.FillRoundedRect(x + o, y + o, w - 2 * o, h - 2 * o, std::max(0.0f, r - o), fill);
}

void OutlinedCircle(ImagePainter& p, float cx, float cy, float r, float o, const Color& fill)
{
    p.FillCircle(cx, cy, r, palette::kOutline);
    p.FillCircle(cx, cy, r - o, fill);
}
} // namespace gm::art
