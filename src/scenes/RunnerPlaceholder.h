#pragma once

#include "run/PlayableCharacter.h"

namespace gm
{
// A stand-in hero until the robot has its own movement: it stands on the ground, rises
// while the lift is held and falls back under gravity.
class RunnerPlaceholder : public PlayableCharacter
{
public:
    float GroundY = -3.0f;
    float Gravity = 30.0f;
    float LiftAcceleration = 55.0f;
    float MaxFallSpeed = 20.0f;
    float CeilingY = 5.0f;
    Vec3 HalfSize{0.5f, 0.8f, 0.1f};

    void Update() override;
    void LeftStart() override { _lifting = true; }
    void LeftEnd() override { _lifting = false; }
    bool GetWorldBounds(Bounds& out) const override;

    float VerticalSpeed() const { return _verticalSpeed; }

private:
    bool _lifting = false;
    float _verticalSpeed = 0.0f;
};
} // namespace gm
