#pragma once

#include "platform/Math.h"

namespace gm
{
class Input;

// Aiming without a touch screen: a pad's stick or the aim keys move a made-up finger that
// drags from the middle of the right half, as a thumb on a phone would. Full deflection
// sweeps the screen's height in a second and a half.
class VirtualAimFinger
{
public:
    static constexpr int kFingerId = 1000;
    static constexpr float kDeadZone = 0.25f;

    // `axis` from -1 (down) to 1 (up); `dt` the seconds since the last step.
    void Step(Input& input, float axis, float dt);
    // The aim keys as an axis: "AimUp" held is 1, "AimDown" -1, both or neither 0.
    static float KeyAxis(const Input& input);

private:
    Vec2 _position{0.0f};
};
} // namespace gm
