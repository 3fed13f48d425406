#pragma once

#include "platform/Math.h"

namespace gm
{
class Transform;

// A component of an effect that keeps its offset to a followed transform (the world's
// FollowTarget): the effects pool sets the target without naming the world's types.
class IEffectFollower
{
public:
    // Follows `target` from `initPos`, keeping the offset between them.
    virtual void SetTarget(Transform* target, const Vec3& initPos) = 0;

protected:
    ~IEffectFollower() = default;
};
} // namespace gm
