/*
 * Derives the sprite's local offset from the running clock on each update, so the component keeps
 * no phase of its own.
 */
#include "world/FloatyObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace gm
{
namespace
{
// 0 → length → 0, repeating.
float PingPong(float t, float length)
{
    if (length <= 0.0f)
        return 0.0f;
    const float period = 2.0f * length;
    float r = std::fmod(t, period);
    if (r < 0.0f)
        r += period;
    return length - std::abs(r - length);
}
} // namespace

void FloatyObject::Update()
{
    SpriteRenderer* sprite = Renderer.Get();
    if (!sprite || !(CycleSeconds > 0.0f))
        return;
    const float t = PingPong(GetTime().Now(), CycleSeconds);
    // Seconds serve as radians here: a cycle of 1 peaks near sin(1) = 0.84, and beyond 3.14 the
    // sine is negative, so the clamp holds the sprite at rest.
    const float f = std::sin(std::fmod(t, CycleSeconds));
    sprite->GetTransform().SetLocalPosition(Floatness * std::clamp(f, 0.0f, 1.0f));
}
} // namespace gm
