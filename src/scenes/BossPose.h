#pragma once

#include "platform/core/Component.h"

#include <string>

namespace gm
{
class MovingObject;
class SkeletonAnimation;

// Poses what the mini boss's skeleton cannot know by itself: its cannon bone turns with the
// gun object the boss aims (whose z angle 90 is the cannon's rest, pointing ahead), and it
// walks while it moves and idles while it stands.
class BossPose : public Component
{
public:
    Handle<gm::SkeletonAnimation> Skeleton;
    Handle<GameObject> Gun;
    Handle<gm::MovingObject> Mover;
    std::string GunBone = "gun";
    std::string WalkAnimation = "Walk";
    std::string IdleAnimation = "Idle";

    void LateUpdate() override;

private:
    int _gunBone = -1;
};
} // namespace gm
