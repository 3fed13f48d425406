/*
 * Records the offset between a start position and the target once, then adds it to the target's
 * current position on each update.
 */
#include "world/FollowTarget.h"

#include "platform/core/GameObject.h"

namespace gm
{
Transform* FollowTarget::Target() const
{
    GameObject* target = _target.Get();
    return target ? &target->GetTransform() : nullptr;
}

void FollowTarget::SetTarget(Transform* target, const Vec3& initPos)
{
    _initWorldPos = initPos;
    _target = target ? &target->GetGameObject() : nullptr;
    // With initPos at x 5 and the target at x 3 the offset is 2, so a target at 10 puts this
    // object at 12.
    _distance = target ? initPos - target->Position() : Vec3(0.0f);
}

void FollowTarget::Update()
{
    if (const Transform* target = Target())
        GetTransform().SetPosition(target->Position() + _distance);
}

void FollowTarget::OnDisable()
{
    _target = nullptr;
}
} // namespace gm
