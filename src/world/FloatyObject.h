#pragma once

#include "platform/core/Component.h"

namespace gm
{
class SpriteRenderer;

// Bobs a sprite: its local position swings between rest and `Floatness` over a cycle, and
// never goes below rest.
class FloatyObject : public Component
{
public:
    // The largest offset of the bob.
    Vec3 Floatness{0.0f};
    float CycleSeconds = 1.0f;
    // The sprite that is moved (usually a child, so colliders stay put).
    Handle<SpriteRenderer> Renderer;

    void Update() override;
};
} // namespace gm
