/*
 * Casts a ray straight down from the object, creates the shadow at the hit point once in Start,
 * and re-places it every frame in Update. The shadow is a child of the object, so its position,
 * rotation and scale are all written again each frame instead of being left to follow the parent.
 * Position comes first, because the height that drives the shift and the shrinking is measured
 * from the placed shadow.
 */
#include "world/Shadow.h"

#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"

#include <cmath>

namespace gm
{
namespace
{
Vec3 SafeDivide(const Vec3& a, const Vec3& b)
{
    // A zero component in the divisor keeps the dividend as it is, so a flattened parent does not
    // give an infinite scale.
    return {b.x != 0.0f ? a.x / b.x : a.x, b.y != 0.0f ? a.y / b.y : a.y, b.z != 0.0f ? a.z / b.z : a.z};
}
} // namespace

RaycastHit2D Shadow::CastDown()
{
    const Vec3 p = GetTransform().Position();
    return PhysicsWorld::Of(GetScene()).Raycast(Vec2(p.x, p.y), Vec2(0.0f, -1.0f), _rayLength, GroundMask);
}

void Shadow::Start()
{
    Initialize();
}

void Shadow::Initialize()
{
    _hit = CastDown();
    if (!ShadowTemplate || !*ShadowTemplate)
    {
        log::Error("\"{}\" has no shadow template", GetGameObject().Name());
        return;
    }
    GameObject& shadow = GetScene().Instantiate(*ShadowTemplate, Vec3(_hit.Point, 0.0f), Quat(1, 0, 0, 0));
    // Keep the shadow's size in the world as it was made, whatever this object's scale.
    const Vec3 worldScale = shadow.GetTransform().LossyScale();
    shadow.GetTransform().SetParent(&GetTransform());
    // A shadow with world scale 1 under a parent scaled to 2 gets local scale 0.5. The world scale
    // has to be read before SetParent, which changes what it is measured against.
    shadow.GetTransform().SetLocalScale(SafeDivide(worldScale, GetTransform().LossyScale()));
    _shadow = shadow;
    _initialScale = shadow.GetTransform().LocalScale();
    _boxCollider = GetComponent<BoxCollider2D>();
    _renderer = shadow.GetComponentInChildren<Renderer>(true);
}

void Shadow::Update()
{
    GameObject* shadow = _shadow.Get();
    // The handle stays empty when Initialize found no template, and Update then does nothing.
    if (!shadow)
        return;
    _hit = CastDown();
    Renderer* renderer = _renderer.Get();
    if (!_hit)
    {
        if (renderer)
            renderer->SetEnabled(false);
        return;
    }
    if (renderer)
        renderer->SetEnabled(true);
    Transform& t = shadow->GetTransform();
    t.SetPosition(Vec3(_hit.Point, 0.0f) + ShadowOffset);

    // Negative while the shadow lies below the object; the steps below use only its magnitude.
    float h = t.Position().y - GetTransform().Position().y;
    if (const BoxCollider2D* box = _boxCollider.Get())
        h += box->GetBounds().Size().y * 0.5f + box->Offset().y;

    // With the defaults the shadow slides 0.3 units left per unit of height. A zero height
    // scale would divide by zero: the shadow then stays put.
    const float shift = ShadowMaxHorizontalDistance / std::abs(MaximumVerticalDistance / h);
    // With the default limits and h = -4: 10 / -4 is -2.5, its magnitude 2.5, and -3 / 2.5 shifts
    // the shadow by -1.2.
    _shadowOffsetBasedOnHeight = std::isfinite(shift) ? Vec3(shift, 0.0f, 0.0f) : Vec3(0.0f);
    t.SetPosition(t.Position() + _shadowOffsetBasedOnHeight);
    t.SetRotation(Quat(1, 0, 0, 0));

    // With an initial scale of 1 and h = -4 the divisor is 2 + 1 = 3, so the shadow shrinks to a
    // third.
    const float divisor = std::abs(h * 0.5f) + _initialScale.x;
    if (divisor != 0.0f && std::isfinite(divisor))
        t.SetLocalScale(_initialScale / divisor);
}
} // namespace gm
