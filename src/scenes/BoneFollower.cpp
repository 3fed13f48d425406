#include "scenes/BoneFollower.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"

namespace gm
{
void BoneFollower::Follow()
{
    gm::SkeletonAnimation* skeleton = Skeleton.Get();
    if (!skeleton || !skeleton->HasSkeleton())
        return;
    const Skeleton::Bone* bone = skeleton->GetSkeleton().FindBone(BoneName);
    if (!bone)
        return;
    GetTransform().SetPosition(skeleton->GetTransform().TransformPoint(Vec3(bone->x, bone->y, 0.0f)));
}
} // namespace gm
