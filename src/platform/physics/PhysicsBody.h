#pragma once

#include "platform/Math.h"

#include <box2d/box2d.h>
#include <cstdint>

namespace gm
{
class GameObject;
class Rigidbody2D;

// The world's record of one Box2D body and the transform it mirrors. It lives inside the
// component that owns the body: a Rigidbody2D, or a collider without one (a static body).
struct PhysicsBody
{
    // What every step reads of every body comes first, to share a cache line: most bodies,
    // on most steps, are looked at only this far.
    b2Body* body = nullptr;
    GameObject* object = nullptr;
    // Null for a collider's own static body.
    Rigidbody2D* rigidbody = nullptr;
    // The transform's pose version when `position`, `rotation` and `scale` matched it; 0 while
    // unknown (a transform's versions start at 1). While it stays current the transform cannot
    // have moved.
    uint64_t poseVersion = 0;
    // Every collider on the body sits on `object` and was last given the layer `checkedLayer`:
    // until the object changes layer, a step has no layer of its colliders to check. Cleared
    // whenever a collider's shapes join or leave the body.
    int checkedLayer = 0;
    bool layersChecked = false;
    // A kinematic body that followed its transform this step (its velocity before is below).
    bool followed = false;

    // The transform as last read or written by the world: a difference means it was moved.
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    // The planar angle of `angleOf` (bit for bit): scrolling moves bodies far more often than
    // it turns them, and the angle costs an arctangent.
    Quat angleOf{0.0f, 0.0f, 0.0f, 0.0f};
    float angle = 0.0f;
    // The body's pose as last synchronised: a difference after a step means the solver moved it.
    b2Vec2 bodyPosition{0.0f, 0.0f};
    float bodyAngle = 0.0f;

    b2Vec2 savedVelocity{0.0f, 0.0f};
    float savedAngularVelocity = 0.0f;
    // Where a body with frozen axes stood before the step.
    b2Vec2 preStepPosition{0.0f, 0.0f};
};
} // namespace gm
