#pragma once

#include "platform/Math.h"

#include <cstdint>

namespace gm
{
// Where an object stood at the last two game steps a window caught, so that a picture shown
// between them draws it part of the way along. An object caught afresh (new, switched back on,
// or gone farther in one step than anything moves) starts from where it is: it appears, it
// does not slide across the screen from where it was.
struct StepPose
{
    // World units gone in one step beyond which it is a jump (a pooled copy put back at its
    // spawn, a stretch of street recycled ahead), not motion: shots and the street at full
    // speed go about a unit a step.
    static constexpr float kJump = 6.0f;

    Vec2 from{0.0f}, to{0.0f};
    float fromTurn = 0.0f, toTurn = 0.0f; // radians about z
    uint64_t caught = 0;                  // the number of the catch it was last seen at (0: never)
    uint32_t enables = 0;                 // how often its component had been switched on by then

    // Records the pose at catch `serial` (counting from 1). It moves on from the last one only
    // if that was catch `serial - 1`, with the component not switched on again since.
    void Catch(uint64_t serial, uint32_t enableCount, Vec2 position, float turn);
    // Offset from `to` to the pose at `alpha` (0: from, 1: to), in world units.
    Vec2 Shift(float alpha) const { return (from - to) * (1.0f - alpha); }
    // Turn from `toTurn` to the pose at `alpha`, the short way round.
    float Turn(float alpha) const;
};
} // namespace gm
