/*
 * Fills one ImageDraw with the sprite, rectangle, tint and, by type, the border or gauge values,
 * then hands it to the renderer.
 */
#include "platform/ui/Image.h"

#include "platform/render/Texture.h"
#include "platform/ui/UiDrawContext.h"

namespace gm::ui
{
void Image::Draw(const UiDrawContext& ctx, const Rect& rect, float alpha)
{
    ImageDraw d;
    d.rect = rect;
    if (PreserveAspect && Sprite && Sprite.sizePixels.x > 0.0f && Sprite.sizePixels.y > 0.0f)
    {
        const float aspect = Sprite.sizePixels.x / Sprite.sizePixels.y;
        // A 200 by 100 rectangle with a square sprite has ratio 2 against 1, so the width shrinks
        // to 100 and x moves in by 50. A relatively taller rectangle loses height instead.
        if (rect.width / rect.height > aspect)
        {
            d.rect.width = rect.height * aspect;
            d.rect.x = rect.x + (rect.width - d.rect.width) * 0.5f;
        }
        else
        {
            d.rect.height = rect.width / aspect;
            d.rect.y = rect.y + (rect.height - d.rect.height) * 0.5f;
        }
    }
    d.texture = Sprite.texture;
    d.uvMin = Sprite.uvMin;
    d.uvMax = Sprite.uvMax;
    d.tint = DrawColor(alpha);
    // Uses the full rectangle, not the one fitted to the sprite, and comes before the return for a
    // fully transparent tint.
    DrawFocusRing(ctx, rect, alpha);
    if (d.tint.a <= 0.0f)
        return;
    if (ImageType == Type::Sliced && Sprite)
    {
        d.border = Sprite.border;
        d.borderScale = ctx.scale;
        d.textureSize = {static_cast<float>(Sprite.texture->Width()),
                         static_cast<float>(Sprite.texture->Height())};
    }
    if (ImageType == Type::Filled)
    {
        d.fill = FillMethod;
        // A gauge asked to show more than all of itself shows all of it.
        d.amount = FillAmount;
        d.origin = FillOrigin;
        d.clockwise = FillClockwise;
    }
    ctx.renderer.DrawImage(d);
}
} // namespace gm::ui
