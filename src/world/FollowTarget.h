#pragma once

#include "platform/core/Component.h"
#include "presentation/IEffectFollower.h"

namespace gm
{
// Keeps its object at a fixed offset from a target transform, every frame. The target is
// forgotten when the component is switched off (effects are pooled).
class FollowTarget : public Component, public IEffectFollower
{
public:
    // The position given to SetTarget.
    Vec3 InitWorldPos() const { return _initWorldPos; }
    // May be empty.
    Transform* Target() const;
    // Follows `target` from `initPos`, keeping the offset between them. An empty target stops following.
    void SetTarget(Transform* target, const Vec3& initPos) override;

    void Update() override;
    void OnDisable() override;

private:
    Handle<GameObject> _target;
    Vec3 _initWorldPos{0.0f};
    Vec3 _distance{0.0f};
};
} // namespace gm
