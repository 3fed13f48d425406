#pragma once

#include "platform/core/Component.h"

namespace gm
{
class Animator;
struct Template;

// A hazard in the floodwater on the road: when the hero's character touches it, it goes up in
// an explosion at its leading edge (the left side of its picture, half way up) and is gone,
// back to its pool. It deals no damage itself.
//
// Each copy makes its one explosion when it is created and reuses it for every touch: a fresh
// copy per touch would pile up for the rest of the scene. The explosion's "Explode" flag is set
// when it has an animator.
class Watershark : public Component
{
public:
    const Template* Explosion = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // The explosion this copy reuses, or nullptr without an Explosion template.
    GameObject* ExplosionObject() const { return _explosion.Get(); }

private:
    Handle<GameObject> _explosion;
    Handle<Animator> _explosionAnimator;
};
} // namespace gm
