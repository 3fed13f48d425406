/*
 * Sets the looping animation of a hero's skeleton anew each frame, from the hero's height and
 * whether the run advances.
 */
#include "scenes/art/HeroAnimationDriver.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "run/GameManager.h"
#include "run/PlayableCharacter.h"

namespace gm::art
{
void HeroAnimationDriver::LateUpdate()
{
    SkeletonAnimation* skeleton = Skeleton.Get();
    if (!skeleton)
        return;
    const auto* hero = GetGameObject().GetComponentInParent<PlayableCharacter>();
    skeleton->Loop = true;
    // Gaps up to 0.05 count as ground. Flight is tested first, so an airborne hero keeps flying
    // while the run is halted.
    if (hero && !hero->Grounded() && hero->DistanceToTheGround > 0.05f)
        skeleton->SetAnimationName("Fly");
    else if (!GameManager::IsRunAdvancing())
        skeleton->SetAnimationName("Idle");
    else
        skeleton->SetAnimationName("Run");
}
} // namespace gm::art
