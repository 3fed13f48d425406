#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Rigidbody2D.h"
#include "world/EPickupType.h"

namespace gm
{
class AudioClip;
class MovingObject;
class Player;
struct Template;

// Base of the game's pickups: a pooled object scrolling toward the hero that takes effect
// when the hero touches it. On the touch it stops where it is (no more scrolling, body
// frozen), shows its effect, plays its sound and takes effect; taking effect switches it off.
// Each switch-on restores its direction and body. Needs a Rigidbody2D and a MovingObject.
class Pickup : public Component
{
public:
    EPickupType PickupType = EPickupType::Coin;
    const AudioClip* PickupSound = nullptr;
    const Template* PickupVfx = nullptr;

    // Applies the effect; the base switches the pickup off (subclasses call it).
    virtual void OnPickup();
    virtual void PlaySound();
    virtual void SpawnVfx();

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    // The hero, when it is the robot, or nullptr.
    static Player* HeroPlayer();
    void ShowVfx(const Template* effect);

    Handle<Rigidbody2D> _rb;
    RigidbodyConstraints2D _originalConstraints = RigidbodyConstraints2D::None;
    Handle<MovingObject> _movingObject;
    Vec3 _movingDirection{-1.0f, 0.0f, 0.0f};
};
} // namespace gm
