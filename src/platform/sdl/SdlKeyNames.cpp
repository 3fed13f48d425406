/*
 * Turns SDL key and pad button codes into upper-case names and hands both lookups to the input
 * bindings as plain functions.
 */
#include "platform/sdl/SdlKeyNames.h"

#include "platform/input/InputBindings.h"

#include <SDL2/SDL.h>
#include <cctype>

namespace gm
{
namespace
{
std::string Upper(const char* name, int32_t code, const char* fallback)
{
    // A null or empty name gives way to the fallback and the number, so a nameless key 7 reads
    // "KEY 7".
    std::string s = name && *name ? name : fallback + std::to_string(code);
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
std::string SdlKeyName(int32_t key)
{
    return Upper(SDL_GetKeyName(static_cast<SDL_Keycode>(key)), key, "KEY ");
}
std::string SdlPadName(int32_t button)
{
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX)
        return "BUTTON " + std::to_string(button);
    return Upper(SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button)), button,
                 "BUTTON ");
}
} // namespace

void InstallSdlKeyNames()
{
    SetKeyNamers(&SdlKeyName, &SdlPadName);
}
} // namespace gm
