/*
 * Turns a trigger contact into a single pick: the touching collider is resolved to its owning
 * object, checked for a character component, and then effect, sound, ObjectPicked and switch-off
 * follow in that order.
 */
#include "world/PickableObject.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "presentation/SoundManager.h"
#include "presentation/VfxManager.h"
#include "run/PlayableCharacter.h"

namespace gm
{
void PickableObject::OnTriggerEnter2D(Collider2D& other)
{
    // A touch on a child collider of the hero counts as a touch on the hero.
    Rigidbody2D* body = other.AttachedRigidbody();
    TriggerEnter(body ? body->GetGameObject() : other.GetGameObject());
}

void PickableObject::TriggerEnter(GameObject& collidingObject)
{
    // The active check drops a further contact, such as one from another collider of the hero,
    // that arrives after the first has switched this object off.
    if (!collidingObject.GetComponent<PlayableCharacter>() || !GetGameObject().ActiveInHierarchy())
        return;
    const Transform& t = GetTransform();
    if (PickEffect)
        if (VfxManager* vfx = VfxManager::Registered())
            vfx->SpawnPickup(PickEffect, t.Position(), t.Rotation(), t.Forward(), nullptr);
    if (PickSoundFx)
        if (SoundManager* sound = SoundManager::Registered())
            sound->PlaySound(PickSoundFx, t.Position(), false, false);
    ObjectPicked();
    GetGameObject().SetActive(false);
}
} // namespace gm
