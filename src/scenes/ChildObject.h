#pragma once

#include "platform/Math.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace gm
{
// A new child of `parent` in its scene, at `local` from it: how the templates build their trees.
inline GameObject& ChildObject(GameObject& parent, const char* name, const Vec3& local)
{
    GameObject& child = parent.GetScene().CreateObject(name, &parent);
    child.GetTransform().SetLocalPosition(local);
    return child;
}
} // namespace gm
