/*
 * Keeps the configured speed from Awake, restores it on each enable, and moves the object on every
 * update that is not halted.
 */
#include "world/MovingObject.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "run/GameManager.h"
#include "run/LevelManager.h"

namespace gm
{
void MovingObject::Awake()
{
    _initialSpeed = Speed;
}

void MovingObject::OnEnable()
{
    Speed = _initialSpeed;
}

void MovingObject::SetDirection(const Vec3& newDirection)
{
    if (DirectionCanBeChangedBySpawner)
        Direction = newDirection;
}

void MovingObject::Update()
{
    if (GameManager::IsScrollingHalted(IgnorePause))
        return;
    Move();
}

void MovingObject::Move()
{
    const float dt = GetTime().DeltaTime();
    const LevelManager* level = LevelManager::Registered();
    const float runnerSpeed = level ? level->Speed : 1.0f;
    // Speed 10, a runner speed of 5 and a 0.02 second frame give a step of 0.1 along a unit
    // direction.
    _movement = Direction * (Speed / 10.0f) * runnerSpeed * dt;
    Transform& t = GetTransform();
    if (MovementSpace == Space::World)
        t.Translate(_movement);
    else
        t.Translate(t.TransformDirection(_movement));
    // Raised after the step, so the new speed first counts in the next move.
    Speed += Acceleration * dt;
}
} // namespace gm
