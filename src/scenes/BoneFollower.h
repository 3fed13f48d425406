#pragma once

#include "platform/core/Component.h"

#include <string>

namespace gm
{
class SkeletonAnimation;
class SkeletonData;

// Keeps its object on a bone of a skeleton, as an editor's bone-follower does: the zombie's
// thrown head carries its trigger collider along with the animated head.
class BoneFollower : public Component
{
public:
    Handle<gm::SkeletonAnimation> Skeleton;
    std::string BoneName;

    void FixedUpdate() override { Follow(); }
    void LateUpdate() override { Follow(); }

private:
    void Follow();
    // The bone's index in the skeleton's data, looked up again only when the data or the
    // name changes: the head follows its bone twice a frame.
    int BoneIndex(const SkeletonData& data);

    const SkeletonData* _indexedData = nullptr;
    std::string _indexedName;
    int _boneIndex = -1;
};
} // namespace gm
