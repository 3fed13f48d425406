#pragma once

#include "platform/Math.h"

#include <glm/mat2x2.hpp>

namespace gm
{
class Transform;

// A 2D affine map (linear part and translation). Colliders are built through one: it carries
// the scale, mirroring and tilt of their transform into a body's frame, which a rotation
// and position alone cannot.
struct Affine2
{
    glm::mat2 linear{1.0f};
    Vec2 translation{0.0f};

    Vec2 Apply(const Vec2& p) const { return linear * p + translation; }
    Affine2 Then(const Affine2& outer) const { return {outer.linear * linear, outer.Apply(translation)}; }
    bool NearlyEquals(const Affine2& other, float tolerance) const;

    static Affine2 Translation(const Vec2& t) { return {glm::mat2(1.0f), t}; }
    // The map from a transform's local space to the world, seen in the XY plane.
    static Affine2 OfTransform(const Transform& transform);
    // The inverse of a rigid pose (position, angle in radians).
    static Affine2 InversePose(const Vec2& position, float angle);
};

// The angle in radians about z of a rotation's right axis, as seen in the XY plane.
float PlanarAngle(const Quat& rotation);
} // namespace gm
