#pragma once

#include "platform/Math.h"

namespace gm
{
class GameObject;
class Scene;

// A copy of `original` in `scene` at the given pose. An object made from a template is copied
// by building that template again, as Scene::Instantiate does. Any other object is copied by
// hand: its name, tag, layer, local scale and active flag, every component that can copy
// itself (Component::CopyTo; the others are left out, and a debug line names them) and its
// children, copied the same way.
GameObject& CopyOf(Scene& scene, const GameObject& original, const Vec3& position, const Quat& rotation);
} // namespace gm
