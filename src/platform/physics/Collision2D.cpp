/*
 * Picks the object a hit counts for; the transform follows the same choice, and without a
 * Rigidbody, Collider must be non-null.
 */
#include "platform/physics/Collision2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace gm
{
GameObject& Collision2D::GetGameObject() const
{
    return Rigidbody ? Rigidbody->GetGameObject() : Collider->GetGameObject();
}

Transform& Collision2D::GetTransform() const
{
    return GetGameObject().GetTransform();
}
} // namespace gm
