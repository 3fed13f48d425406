#pragma once

#include "platform/core/Component.h"

#include <string>

namespace gm
{
class SkeletonAnimation;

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
};
} // namespace gm
