/*
 * Casts one ray on each enable and, on a hit, takes the struck object's position plus an offset; a
 * miss leaves the object where it is.
 */
#include "world/RepositionOnStart2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace gm
{
void RepositionOnStart2D::OnEnable()
{
    const Vec3 p = GetTransform().Position();
    const uint32_t ground = Layers::Mask(Layers::NameToLayer("Ground"));
    if (const RaycastHit2D hit =
            PhysicsWorld::Of(GetScene()).Raycast(Vec2(p.x, p.y), Vec2(0.0f, 1.0f), RaycastLength, ground))
        Reposition(hit.Collider->GetTransform().Position());
}

void RepositionOnStart2D::Reposition(const Vec3& repositionOrigin)
{
    // An origin at y 4 with an offset of 1 gives y 5; z comes from the origin too.
    GetTransform().SetPosition(repositionOrigin + PositionOffset);
}
} // namespace gm
