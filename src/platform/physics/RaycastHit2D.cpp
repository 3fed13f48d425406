/*
 * Reaches a hit's transform through its collider, so a miss gives null.
 */
#include "platform/physics/RaycastHit2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace gm
{
Transform* RaycastHit2D::GetTransform() const
{
    return Collider ? &Collider->GetTransform() : nullptr;
}
} // namespace gm
