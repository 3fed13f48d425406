/*
 * Chooses the wording of a hint from the device and the current bindings. WriteHintText hands the
 * two control hints to WriteLift and WriteAim, which look up bound keys and buttons and fall back
 * to general wording when a binding they need is empty. The other hints read the same on every
 * device.
 */
#include "run/HintTexts.h"

#include "platform/input/InputBindings.h"

namespace gm
{
namespace
{
// The first key of an action; none when both of its slots are empty.
int32_t FirstKey(const InputBindings& bindings, InputAction action)
{
    // The lowest slot wins: with both filled, the hint names the key in slot 0.
    for (int slot = 0; slot < InputBindings::kKeySlots; ++slot)
        if (const int32_t key = bindings.Key(action, slot); key != keys::kNone)
            return key;
    return keys::kNone;
}

constexpr const char* kLiftByTouch = "Hold the left half of the screen to fly";
constexpr const char* kAimByTouch = "Drag on the right half of the screen to aim";

// The touch wording is also the fallback: a gamepad with no lift button gets it even if a lift key
// is bound.
void WriteLift(std::string& out, InputDevice device, const InputBindings& bindings)
{
    const int32_t key = FirstKey(bindings, InputAction::Lift);
    const int button = bindings.Pad(InputAction::Lift);
    if (device == InputDevice::Gamepad && button != pad::kNone)
        out = "Hold " + PadButtonName(button) + " to fly";
    else if (device == InputDevice::Keyboard && key != keys::kNone)
        out = "Hold " + KeyName(key) + " to fly";
    else
        out = kLiftByTouch;
}

// Buttons or keys are named only when both directions are bound. With up bound and down empty, a
// gamepad is told to push the right stick, and a keyboard gets the touch wording.
void WriteAim(std::string& out, InputDevice device, const InputBindings& bindings)
{
    const int32_t up = FirstKey(bindings, InputAction::AimUp);
    const int32_t down = FirstKey(bindings, InputAction::AimDown);
    const int upButton = bindings.Pad(InputAction::AimUp);
    const int downButton = bindings.Pad(InputAction::AimDown);
    if (device == InputDevice::Gamepad)
        out = upButton != pad::kNone && downButton != pad::kNone
                  ? PadButtonName(upButton) + " / " + PadButtonName(downButton) + " or the right stick to aim"
                  : "Push the right stick to aim";
    else if (device == InputDevice::Keyboard && up != keys::kNone && down != keys::kNone)
        out = KeyName(up) + " / " + KeyName(down) + " to aim";
    else
        out = kAimByTouch;
}
} // namespace

void WriteHintText(std::string& out, Hint hint, InputDevice device, const InputBindings& bindings)
{
    switch (hint)
    {
    case Hint::Lift:
        WriteLift(out, device, bindings);
        break;
    case Hint::Aim:
        WriteAim(out, device, bindings);
        break;
    case Hint::Infection:
        out = "Kills and anti-virus vials push the infection back";
        break;
    case Hint::Health:
        out = "Red bar: your health. Green bar: the infection";
        break;
    case Hint::BossBriefing:
        // Cleared, since `out` may still hold an earlier hint's text.
        out.clear();
        break;
    }
}
} // namespace gm
