#pragma once

#include "platform/core/Component.h"

namespace gm
{
class AudioClip;
struct Template;

// Base of the simple pickables (points, a speed burst): when the hero's character touches its
// trigger it shows its effect, plays its sound, takes effect and switches itself off, to come
// back the next time its pool hands it out. Anything else that touches it is ignored.
//
// The effect goes through the effects manager's pool, not a fresh copy per pick: copies made
// during a run would pile up for the rest of the scene.
class PickableObject : public Component
{
public:
    const Template* PickEffect = nullptr;
    const AudioClip* PickSoundFx = nullptr;

    // `collidingObject` touched the pickable.
    virtual void TriggerEnter(GameObject& collidingObject);
    // What taking it does; nothing in the base.
    virtual void ObjectPicked() {}

    void OnTriggerEnter2D(Collider2D& other) override;
};
} // namespace gm
