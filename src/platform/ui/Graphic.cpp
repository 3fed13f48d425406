/*
 * Works out the colour a graphic is painted with and draws the focus ring as four filled bars
 * around its rectangle.
 */
#include "platform/ui/Graphic.h"

#include "platform/render/IRenderer.h"
#include "platform/ui/UiDrawContext.h"

#include <algorithm>

namespace gm::ui
{
gm::Color Graphic::DrawColor(float alpha) const
{
    gm::Color c = Color * _stateTint;
    c.a *= alpha;
    return c;
}
void Graphic::DrawFocusRing(const UiDrawContext& ctx, const Rect& r, float alpha) const
{
    if (!_focusRing || alpha <= 0.0f)
        return;
    // Bright yellow outside the graphic, thick enough to see across a room at any size.
    const float t = std::max(3.0f, 8.0f * ctx.scale);
    const float gap = std::max(2.0f, 4.0f * ctx.scale);
    const gm::Color ring(1.0f, 0.86f, 0.1f, alpha);
    // At scale 0.5 the ring is 4 pixels thick with a gap of 2, so a 100 wide rectangle gets a 112
    // wide ring; the minimums stop it thinning away at smaller scales.
    const Rect o{r.x - gap - t, r.y - gap - t, r.width + 2.0f * (gap + t), r.height + 2.0f * (gap + t)};
    ctx.renderer.FillRect({o.x, o.y, o.width, t}, ring);
    ctx.renderer.FillRect({o.x, o.y + o.height - t, o.width, t}, ring);
    ctx.renderer.FillRect({o.x, o.y + t, t, o.height - 2.0f * t}, ring);
    ctx.renderer.FillRect({o.x + o.width - t, o.y + t, t, o.height - 2.0f * t}, ring);
}
} // namespace gm::ui
