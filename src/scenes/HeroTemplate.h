#pragma once

namespace gm
{
struct Template;

// The hero's template: the robot with its body, collider, skeleton, arm, aim limits, jet
// flame, appearance effect, health bar and infection overlay, and the Player tuned for the
// game scene.
const Template& HeroTemplate();
} // namespace gm
