#pragma once

#include "run/HintMemory.h"

#include <string>

namespace gm
{
class InputBindings;

// The device a player last used, which the hints name the controls of.
enum class InputDevice
{
    Keyboard,
    Gamepad,
    Touch,
};

// The hint's words for `device`, with the keys and buttons `bindings` holds now, into `out`.
// The boss briefing is not a hint of the HUD: it gives an empty text.
void WriteHintText(std::string& out, Hint hint, InputDevice device, const InputBindings& bindings);
} // namespace gm
