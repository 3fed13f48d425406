#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace gm
{
class SkeletonAnimation;
}

namespace gm::art
{
// Chooses the robot's animation for a hero that does not do it itself: Fly off the ground,
// Idle while the run is halted, Run otherwise. Reads the PlayableCharacter of its parent.
class HeroAnimationDriver : public Component
{
public:
    Handle<SkeletonAnimation> Skeleton;

    void LateUpdate() override;
};
} // namespace gm::art
