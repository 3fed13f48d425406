/*
 * Turns lift and gravity into vertical speed and height at each update, clamped between ground and
 * ceiling, then lets the base class work with the result.
 */
#include "scenes/RunnerPlaceholder.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

#include <algorithm>

namespace gm
{
void RunnerPlaceholder::Update()
{
    const float dt = GetTime().DeltaTime();
    Transform& t = GetTransform();
    Vec3 p = t.Position();
    _verticalSpeed += (_lifting ? LiftAcceleration - Gravity : -Gravity) * dt;
    _verticalSpeed = std::max(_verticalSpeed, -MaxFallSpeed);
    p.y += _verticalSpeed * dt;
    // The position is the centre of the box, so with the defaults the hero rests at -3 + 0.8 =
    // -2.2.
    const float feet = GroundY + HalfSize.y;
    if (p.y <= feet)
    {
        p.y = feet;
        _verticalSpeed = std::max(_verticalSpeed, 0.0f);
    }
    if (p.y >= CeilingY)
    {
        p.y = CeilingY;
        _verticalSpeed = std::min(_verticalSpeed, 0.0f);
    }
    t.SetPosition(p);
    // Has to follow the clamping, so that a standing hero has a distance of exactly 0.
    DistanceToTheGround = p.y - feet;
    DetermineIfGroudedConditionsAreMet();
    PlayableCharacter::Update();
}

bool RunnerPlaceholder::GetWorldBounds(Bounds& out) const
{
    out = Bounds{GetTransform().Position(), HalfSize};
    return true;
}
} // namespace gm
