#pragma once

#include "platform/input/Input.h"
#include "platform/input/VirtualAimFinger.h"

#include <array>
#include <cstdint>
#include <vector>

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace gm
{
// SDL's events as the game's input, polled at the start of every frame.
// Keys and pad buttons work the actions of the player's binding table (PlayerSettings):
// by default Escape and P → "Pause", Enter → "MainAction", Space and W → "Left" (the
// jet-pack lift), I and K → "AimUp"/"AimDown"; the pad's A lifts, Start pauses, B confirms,
// the d-pad aims. Keys no action claims keep their old work: Up → "Left" and "Up", D and
// Right → "Right", S and Down → "Down". The menus' buttons are fixed: arrows and the d-pad
// → "UiUp"/"UiDown"/"UiLeft"/"UiRight", Enter, Space and A → "UiSubmit", Escape and B →
// "UiCancel". The mouse keeps its buttons; SDL finger events become the touch list (so a
// right-half drag aims); the right stick and the aim keys drive a virtual finger on the
// right half of the screen. Window-level requests (close, focus lost,
// fullscreen with F11 or Alt+Enter, the F3 overlay, the F12 screenshot) are collected for the
// window loop.
// Positions are drawable pixels with the origin at the lower-left, also on high-DPI screens.
class SdlInput final : public IInputBackend
{
public:
    SdlInput();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void Poll(Input& input, uint64_t frame) override;
    // Handles one event (Poll calls this for each; tests may feed their own).
    void Handle(Input& input, const SDL_Event& event);

    // The window's size in points and the drawable's in pixels (they differ on high-DPI).
    void SetSizes(int windowW, int windowH, int drawableW, int drawableH);

    // Requests since the last Take.
    bool TakeQuit() { return Take(_quit); }
    bool TakeFocusLost() { return Take(_focusLost); }
    bool TakeToggleFullscreen() { return Take(_toggleFullscreen); }
    bool TakeToggleOverlay() { return Take(_toggleOverlay); }
    bool TakeScreenshot() { return Take(_screenshot); }

    static constexpr int kStickFinger = VirtualAimFinger::kFingerId;

private:
    static bool Take(bool& flag)
    {
        const bool v = flag;
        flag = false;
        return v;
    }
    void Source(Input& input, std::string_view button, int source, bool down);
    Vec2 ToPixels(float x, float y) const;
    Touch* FindTouch(Input& input, int id);
    int FingerId(int64_t sdlFinger, bool create);
    void StepStick(Input& input);
    void Press(Input& input, int32_t code, bool isPad);
    void Release(Input& input, int32_t code, bool isPad);
    void OpenControllers();

    // Which keys/pads hold each button, so releasing one of two keys bound to it keeps it held.
    struct Hold
    {
        std::string_view button;
        uint32_t sources = 0;
    };
    std::array<Hold, Input::kMaxButtons> _holds{};
    // Each held key and what its press held, so its release lets go of exactly that.
    struct HeldKey
    {
        int32_t code = 0;
        bool isPad = false;
        struct Press
        {
            std::string_view button;
            int source = 0;
        };
        std::array<Press, 4> presses{};
        std::size_t count = 0;
    };
    std::array<HeldKey, 16> _heldKeys{};
    VirtualAimFinger _aimFinger;
    struct Finger
    {
        int64_t sdl = 0;
        int id = -1;
    };
    std::vector<Finger> _fingers;
    std::vector<int> _endNextFrame; // fingers that went down and up within one frame
    std::vector<SDL_GameController*> _controllers;
    float _stickY = 0.0f;
    float _scaleX = 1.0f, _scaleY = 1.0f;
    int _drawableW = 1920, _drawableH = 1080;
    uint64_t _lastFrameTicks = 0;
    bool _haveLastFrame = false;
    bool _quit = false, _focusLost = false, _toggleFullscreen = false, _toggleOverlay = false,
         _screenshot = false;
};
} // namespace gm
