#pragma once

#include "platform/core/Component.h"
#include "platform/physics/RaycastHit2D.h"

#include <cstdint>

namespace gm
{
class BoxCollider2D;
class Renderer;
struct Template;

// A shadow on the ground under a flying object: made once at start, then every frame put
// where a ray straight down meets the ground, shifted sideways and shrunk with height, and
// hidden while no ground is in reach.
class Shadow : public Component
{
public:
    const Template* ShadowTemplate = nullptr;
    // Layers that count as ground.
    uint32_t GroundMask = 0;
    Vec3 ShadowOffset{0.0f};
    // Height scale of the sideways shift.
    float MaximumVerticalDistance = 10.0f;
    // Sideways shift scale: negative moves the shadow left as the object rises.
    float ShadowMaxHorizontalDistance = -3.0f;

    // Makes the shadow under the object.
    void Initialize();
    GameObject* ShadowObject() const { return _shadow.Get(); }

    void Start() override;
    void Update() override;

private:
    RaycastHit2D CastDown();

    float _rayLength = 10.0f;
    Handle<GameObject> _shadow;
    Handle<BoxCollider2D> _boxCollider;
    Handle<Renderer> _renderer;
    RaycastHit2D _hit;
    Vec3 _initialScale{1.0f};
    Vec3 _shadowOffsetBasedOnHeight{0.0f};
};
} // namespace gm
