#pragma once

#include "platform/core/Component.h"

namespace gm
{
// Moves its object toward the hero at a speed scaled by the runner's: a `Speed` of 10
// keeps pace with the world. Enemies, pickups and scenery carry one.
class MovingObject : public Component
{
public:
    enum class Space
    {
        World,
        Self,
    };

    // 10 moves at exactly the runner's speed.
    float Speed = 0.0f;
    // Added to Speed per second while moving.
    float Acceleration = 0.0f;
    Vec3 Direction{-1.0f, 0.0f, 0.0f};
    // Keeps moving while a panel (the mini boss) or the hero's death halts the world.
    bool IgnorePause = false;
    bool DirectionCanBeChangedBySpawner = true;
    Space MovementSpace = Space::World;

    // The translation applied in the last frame.
    Vec3 Movement() const { return _movement; }
    // Does nothing when the spawner may not change the direction.
    void SetDirection(const Vec3& newDirection);
    // One frame of movement.
    virtual void Move();

    void Awake() override;
    // Back to the configured speed: a pooled copy does not keep an earlier life's acceleration.
    void OnEnable() override;
    void Update() override;

protected:
    Vec3 _movement{0.0f};
    float _initialSpeed = 0.0f;
};
} // namespace gm
