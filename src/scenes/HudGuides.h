#pragma once

namespace gm
{
class GameObject;

// The HUD's first-run hints and its banner, under the HUD's canvas `canvas`, with their
// components on `root` (the object holding the GUIManager). Kept clear of the middle of the
// screen: the banner under the distance, the hints in the lower third, over the heads of the robot and of what walks the road.
void AddHudGuides(GameObject& root, GameObject& canvas);
} // namespace gm
