/*
 * Step drives one touch with a fixed id through its beginning, drag and end, finding it anew in
 * Input's list on every call, so the list itself tells whether the finger is down.
 */
#include "platform/input/VirtualAimFinger.h"

#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace gm
{
float VirtualAimFinger::KeyAxis(const Input& input)
{
    // Read every frame: by slot, not by name.
    constexpr int up = Input::KnownSlot("AimUp"), down = Input::KnownSlot("AimDown");
    static_assert(up >= 0 && down >= 0);
    return (input.GetButtonAt(up) ? 1.0f : 0.0f) - (input.GetButtonAt(down) ? 1.0f : 0.0f);
}

void VirtualAimFinger::Step(Input& input, float axis, float dt)
{
    const float h = static_cast<float>(input.ScreenHeight());
    const bool deflected = std::fabs(axis) > kDeadZone;
    Touch* t = nullptr;
    for (Touch& touch : input.MutableTouches())
        if (touch.fingerId == kFingerId)
            t = &touch;
    if (deflected && !t)
    {
        _position = {static_cast<float>(input.ScreenWidth()) * 0.75f, h * 0.5f};
        input.MutableTouches().push_back({kFingerId, _position, Vec2(0.0f), TouchPhase::Began});
        return;
    }
    if (!t)
        return;
    if (!deflected)
    {
        t->phase = TouchPhase::Ended;
        return;
    }
    // Measured from the edge of the dead zone, so the drag starts slowly instead of with a jump:
    // 0.25 gives 0, 0.625 gives 0.5 and 1 gives 1.
    const float k = (std::min(std::fabs(axis), 1.0f) - kDeadZone) / (1.0f - kDeadZone);
    const float move = std::copysign(k, axis) * h / 1.5f * dt;
    const float y = std::clamp(_position.y + move, 0.0f, h);
    // Taken after the clamp, so a finger held against the screen's edge reports no movement.
    t->deltaPosition = Vec2(0.0f, y - _position.y);
    _position.y = y;
    t->position = _position;
    if (t->deltaPosition.y != 0.0f)
        t->phase = TouchPhase::Moved;
}
} // namespace gm
