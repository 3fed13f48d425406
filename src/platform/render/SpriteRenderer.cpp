/*
 * Turns a sprite and its object's transform into one draw in pixels, and into a box in world
 * units. Render and GetWorldBounds both start from LocalSize times the absolute scale. Render then
 * places and turns the sprite through the context, while the box uses the transform's own position
 * and a turn kept between calls.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/IRenderer.h"
#include "platform/render/RenderContext.h"

#include <cmath>
#include <cstring>

namespace gm
{
namespace
{
// The object's turn about z, read from where its right axis points.
float ZAngle(const Transform& t)
{
    const Vec3 right = t.Right();
    return std::atan2(right.y, right.x);
}
} // namespace

void SpriteRenderer::Render(const RenderContext& ctx)
{
    const Transform& t = GetTransform();
    const Vec3 scale = t.LossyScale();
    const Vec2 size = LocalSize() * Vec2(std::fabs(scale.x), std::fabs(scale.y)) * ctx.pixelsPerUnit;
    // A sprite whose pixelsPerUnit is zero has no world size, so it stops here unless Size is set.
    if (size.x <= 0.0f || size.y <= 0.0f || Color.a <= 0.0f)
        return;
    SpriteDraw d;
    d.texture = Sprite.texture;
    d.uvMin = Sprite.uvMin;
    d.uvMax = Sprite.uvMax;
    d.pivot = Sprite.pivot;
    d.position = ctx.WorldToPixel(ctx.Drawn(t.Position()));
    d.size = size;
    d.rotation = ctx.Turned(ZAngle(t));
    // The size has lost the sign of the scale, so mirroring is carried by the flips alone: FlipX
    // on an object with negative x scale cancels out.
    d.flipX = FlipX != (scale.x < 0.0f);
    d.flipY = FlipY != (scale.y < 0.0f);
    d.tint = Color;
    d.effects = Effects();
    ctx.renderer.DrawSprite(d);
}

bool SpriteRenderer::GetWorldBounds(Bounds& out) const
{
    const Transform& t = GetTransform();
    const Vec3 scale = t.LossyScale();
    const Vec2 size = LocalSize() * Vec2(std::fabs(scale.x), std::fabs(scale.y));
    const Vec2 pivot = Sprite.pivot;
    // Scrolling objects hardly ever turn, so the turn (and the right axis it is read from) is
    // worked out again only when the world rotation changes, to the bit.
    const Quat rotation = t.Rotation();
    if (!_turn.known || std::memcmp(&rotation, &_turn.rotation, sizeof rotation) != 0)
    {
        const Vec3 right = t.Right();
        const float a = std::atan2(right.y, right.x);
        _turn = {true, rotation, std::cos(a), std::sin(a)};
    }
    const float c = _turn.cos, s = _turn.sin;
    const Vec3 p = t.Position();
    Vec2 lo(1e30f), hi(-1e30f);
    for (Vec2 k : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)})
    {
        // Corners are measured from the pivot, the point the sprite turns about. With size (2, 1)
        // and a centred pivot, corner (1, 1) is at (1, 0.5), and a quarter turn takes it to (-0.5,
        // 1).
        const Vec2 local = (k - pivot) * size;
        const Vec2 w(p.x + local.x * c - local.y * s, p.y + local.x * s + local.y * c);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    out = Bounds::FromMinMax(Vec3(lo, p.z), Vec3(hi, p.z));
    return true;
}

bool SpriteRenderer::CopyTo(GameObject& target) const
{
    MaterialPropertyBlock block;
    GetPropertyBlock(block);
    // The kept turn is not copied; the new renderer works out its own.
    target.AddConfigured<SpriteRenderer>(
        [&](SpriteRenderer& r)
        {
            r.SortingLayer = SortingLayer;
            r.SortingOrder = SortingOrder;
            r.FillColor = FillColor;
            r.SetPropertyBlock(block);
            r.Sprite = Sprite;
            r.Color = Color;
            r.FlipX = FlipX;
            r.FlipY = FlipY;
            r.Size = Size;
        });
    return true;
}
} // namespace gm
