#pragma once

#include "platform/core/Component.h"

namespace gm
{
class SpriteRenderer;
}

namespace gm::art
{
// Blinks a sprite: shown for the first half of every period, hidden for the second, counted
// from each switch-on. Drawn only; nothing else reads it.
class Blink : public Component
{
public:
    Handle<SpriteRenderer> Target;
    float Period = 0.4f;

    void OnEnable() override;
    void Update() override;

private:
    float _startTime = 0.0f;
};
} // namespace gm::art
