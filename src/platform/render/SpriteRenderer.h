#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace gm
{
// Draws one sprite at its object's position, turned and scaled with it (a negative scale
// mirrors it). Its size is the sprite's world size unless `Size` is set.
class SpriteRenderer : public Renderer
{
public:
    gm::Sprite Sprite;
    gm::Color Color = gm::Color::White();
    bool FlipX = false;
    bool FlipY = false;
    // World size before the object's scale; zero: the sprite's own size.
    Vec2 Size{0.0f};

    void Render(const RenderContext& context) override;
    bool GetWorldBounds(Bounds& out) const override;
    bool CopyTo(GameObject& target) const override;

private:
    Vec2 LocalSize() const { return (Size.x > 0.0f && Size.y > 0.0f) ? Size : Sprite.WorldSize(); }

    // The object's last turn about z, for the world rotation it was read from.
    struct Turn
    {
        bool known = false;
        Quat rotation{1, 0, 0, 0};
        float cos = 1.0f;
        float sin = 0.0f;
    };
    mutable Turn _turn;
};
} // namespace gm
