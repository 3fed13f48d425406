#pragma once

#include <cstdint>

namespace gm
{
class GameObject;

// Told when an object's own active flag flips and when the object is destroyed, so a pool
// keeps its free copies at hand instead of searching for them. `tag` is what the listener
// gave with GameObject::SetActivationListener. Main thread, like every switch.
class IActivationListener
{
public:
    // After the flip's enabled or disabled hooks have run.
    virtual void OnActiveSelfChanged(GameObject& object, uint32_t tag) = 0;
    // As the object dies, after its destroyed hooks.
    virtual void OnObjectDestroyed(GameObject& object, uint32_t tag) = 0;

protected:
    ~IActivationListener() = default;
};
} // namespace gm
