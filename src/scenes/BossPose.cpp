/*
 * Adjusts the boss's skeleton in LateUpdate: it picks walk or idle from the mover, then turns the
 * cannon bone to match the gun object.
 */
#include "scenes/BossPose.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "world/MovingObject.h"

#include <glm/geometric.hpp>

namespace gm
{
void BossPose::LateUpdate()
{
    gm::SkeletonAnimation* skeleton = Skeleton.Get();
    if (!skeleton || !skeleton->HasSkeleton())
        return;
    const std::string_view playing = skeleton->AnimationName();
    if (const gm::MovingObject* mover = Mover.Get();
        mover && (playing == WalkAnimation || playing == IdleAnimation))
    {
        // Speed 10 is the world's own pace, so a boss carried along at it counts as standing.
        const bool moving = glm::length(mover->Movement()) > 1e-4f && mover->Speed != 10.0f;
        skeleton->Loop = true;
        skeleton->SetAnimationName(moving ? WalkAnimation : IdleAnimation);
    }
    gm::Skeleton& pose = skeleton->GetSkeleton();
    if (_gunBone < 0)
    {
        const auto& bones = pose.Data().bones;
        for (std::size_t i = 0; i < bones.size(); ++i)
            if (bones[i].name == GunBone)
                _gunBone = static_cast<int>(i);
        if (_gunBone < 0)
            return;
    }
    const GameObject* gun = Gun.Get();
    if (!gun)
        return;
    // The turn is added to the animated rotation, so the bone must be posed afresh each frame or
    // it would build up. A gun at 120 degrees adds 30.
    pose.Bones()[static_cast<std::size_t>(_gunBone)].rotation +=
        ToEulerDegrees(gun->GetTransform().LocalRotation()).z - 90.0f;
    pose.UpdateWorldTransform();
}
} // namespace gm
