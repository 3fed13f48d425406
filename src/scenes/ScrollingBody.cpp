/*
 * Fits a root object with the parts that moving world objects share, in two independent steps: a
 * tagged kinematic body, and the mover with its pool mark and recycle.
 */
#include "scenes/ScrollingBody.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/pool/Poolable.h"
#include "world/MovingObject.h"
#include "world/OutOfBoundsRecycle.h"

#include <utility>

namespace gm
{
void AddUprightKinematicBody(GameObject& root, std::string tag, int layer)
{
    root.SetTag(std::move(tag));
    root.SetLayer(layer);
    // Forces and contacts do not push a kinematic body, so its motion has to come from elsewhere,
    // such as the mover that AddScrolling adds.
    root.AddConfigured<Rigidbody2D>(
        [](Rigidbody2D& rb)
        {
            rb.SetBodyType(RigidbodyType2D::Kinematic);
            rb.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
        });
}

MovingObject& AddScrolling(GameObject& root, float speed, float recycleMargin, bool ignorePause)
{
    auto& mover = root.AddConfigured<MovingObject>(
        [&](MovingObject& m)
        {
            m.Speed = speed;
            m.IgnorePause = ignorePause;
        });
    root.AddComponent<Poolable>();
    root.AddConfigured<OutOfBoundsRecycle>([&](OutOfBoundsRecycle& r)
                                           { r.DestroyDistanceBehindBounds = recycleMargin; });
    return mover;
}
} // namespace gm
