/*
 * Catch moves the last pose into `from`, or after a break sets both ends equal, so that Shift and
 * Turn give zero at any alpha.
 */
#include "platform/render/StepPose.h"

#include <cmath>

namespace gm
{
void StepPose::Catch(uint64_t serial, uint32_t enableCount, Vec2 position, float turn)
{
    const bool continues = caught != 0 && caught + 1 == serial && enables == enableCount;
    const Vec2 moved = position - to;
    if (continues && moved.x * moved.x + moved.y * moved.y <= kJump * kJump)
    {
        from = to;
        fromTurn = toTurn;
    }
    else
    {
        from = position;
        fromTurn = turn;
    }
    to = position;
    toTurn = turn;
    caught = serial;
    enables = enableCount;
}

float StepPose::Turn(float alpha) const
{
    constexpr float kPi = 3.14159265358979f;
    float back = fromTurn - toTurn;
    // From 3.0 to -3.0 radians `back` is 6.0, which becomes about -0.283, not nearly a full turn.
    back = std::remainder(back, 2.0f * kPi);
    return back * (1.0f - alpha);
}
} // namespace gm
