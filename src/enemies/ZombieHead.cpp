#include "enemies/ZombieHead.h"

#include "enemies/Enemy.h"
#include "enemies/IHeadAttack.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace gm
{
void ZombieHead::OnTriggerEnter2D(Collider2D& other)
{
    // A hit on a child collider of the hero reads as a hit on the body carrying it.
    Rigidbody2D* body = other.AttachedRigidbody();
    TriggerEnter(body ? body->GetGameObject() : other.GetGameObject());
}

void ZombieHead::TriggerEnter(GameObject& collidingObject)
{
    auto* owner = dynamic_cast<IHeadAttack*>(DamageSource.Get());
    if (owner && collidingObject.CompareTag("Player"))
        owner->HeadAttack();
}
} // namespace gm
