#pragma once

#include "platform/Input.h"

#include <array>
#include <cstdint>
#include <vector>

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace gm
{
// SDL's events as the game's input, polled at the start of every frame.
// Keyboard: Escape and P → "Pause", Enter → "MainAction", Space, W and Up → "Left" (the
// jet-pack lift), D and Right → "Right", Up is also "Up", S and Down → "Down". The mouse
// keeps its buttons; SDL finger events become the touch list (so a right-half drag aims);
// a game controller's A lifts, Start pauses, and its right stick aims by driving a virtual
// finger on the right half of the screen. Window-level requests (close, focus lost,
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

    static constexpr int kStickFinger = 1000;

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
    void OpenControllers();

    // Which keys/pads hold each button, so releasing one of two keys bound to it keeps it held.
    struct Hold
    {
        std::string_view button;
        uint32_t sources = 0;
    };
    std::array<Hold, 8> _holds{};
    struct Finger
    {
        int64_t sdl = 0;
        int id = -1;
    };
    std::vector<Finger> _fingers;
    std::vector<int> _endNextFrame; // fingers that went down and up within one frame
    std::vector<SDL_GameController*> _controllers;
    float _stickY = 0.0f;
    Vec2 _stickPosition{0.0f};
    float _scaleX = 1.0f, _scaleY = 1.0f;
    int _drawableW = 1920, _drawableH = 1080;
    uint64_t _lastFrameTicks = 0;
    bool _haveLastFrame = false;
    bool _quit = false, _focusLost = false, _toggleFullscreen = false, _toggleOverlay = false,
         _screenshot = false;
};
} // namespace gm
