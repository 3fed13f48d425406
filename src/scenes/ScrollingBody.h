#pragma once

#include <string>

namespace gm
{
class GameObject;
class MovingObject;

// A kinematic body that does not turn, under `tag` on `layer`: what enemies and barricades
// stand on (their colliders differ, so each adds its own after it).
void AddUprightKinematicBody(GameObject& root, std::string tag, int layer);

// What everything the world carries toward the hero has: its mover, the pool mark and the
// recycle once it is `recycleMargin` behind the bounds. Returns the mover.
MovingObject& AddScrolling(GameObject& root, float speed, float recycleMargin, bool ignorePause = false);
} // namespace gm
