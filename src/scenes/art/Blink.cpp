/*
 * Switches the target sprite's alpha between 1 and 0.25 on frame time, restarting with each
 * enable; the Period check keeps fmod off a zero divisor.
 */
#include "scenes/art/Blink.h"

#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

#include <cmath>

namespace gm::art
{
void Blink::OnEnable()
{
    _startTime = GetTime().FrameTime();
}

void Blink::Update()
{
    SpriteRenderer* sprite = Target.Get();
    if (!sprite || Period <= 0.0f)
        return;
    const float phase = std::fmod(GetTime().FrameTime() - _startTime, Period);
    sprite->Color.a = phase < Period * 0.5f ? 1.0f : 0.25f;
}
} // namespace gm::art
