/*
 * Moves its object to a named bone's world position on each fixed and late update, doing nothing
 * while the skeleton or bone is missing.
 */
#include "scenes/BoneFollower.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonData.h"
#include "platform/core/GameObject.h"

namespace gm
{
void BoneFollower::Follow()
{
    gm::SkeletonAnimation* skeleton = Skeleton.Get();
    if (!skeleton || !skeleton->HasSkeleton())
        return;
    const gm::Skeleton& pose = skeleton->GetSkeleton();
    const int index = BoneIndex(pose.Data());
    if (index < 0)
        return;
    const Skeleton::Bone* bone = &pose.Bones()[static_cast<std::size_t>(index)];
    GetTransform().SetPosition(skeleton->GetTransform().TransformPoint(Vec3(bone->x, bone->y, 0.0f)));
}

int BoneFollower::BoneIndex(const SkeletonData& data)
{
    // A failed search is remembered too, so an unknown name isn't searched again until the data or
    // name changes.
    if (&data != _indexedData || BoneName != _indexedName)
    {
        _boneIndex = data.FindBone(BoneName);
        _indexedData = &data;
        _indexedName = BoneName;
    }
    return _boneIndex;
}
} // namespace gm
