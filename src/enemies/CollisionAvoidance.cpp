/*
 * Turns off physics contact between this object's collider and that of anything whose tag is
 * listed, one collider pair at a time.
 */
#include "enemies/CollisionAvoidance.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace gm
{
void CollisionAvoidance::OnCollisionEnter2D(const Collision2D& collision)
{
    const GameObject& other = collision.GetGameObject();
    // With no tags listed, every contact stays solid.
    if (std::find(TagsToBeIgnored.begin(), TagsToBeIgnored.end(), other.Tag()) == TagsToBeIgnored.end())
        return;
    if (collision.Collider && collision.OtherCollider)
        PhysicsWorld::Of(GetScene()).IgnoreCollision(*collision.Collider, *collision.OtherCollider);
}
} // namespace gm
