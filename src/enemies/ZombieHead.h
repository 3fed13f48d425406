#pragma once

#include "platform/core/Component.h"

namespace gm
{
class Enemy;

// On the thrown head's trigger collider (it travels with the animated head): a touch on the
// hero is the head's strike, told to its owner.
class ZombieHead : public Component
{
public:
    // The zombie the head belongs to; it strikes only if that one takes head attacks.
    Handle<Enemy> DamageSource;

    void OnTriggerEnter2D(Collider2D& other) override;
    void TriggerEnter(GameObject& collidingObject);
};
} // namespace gm
