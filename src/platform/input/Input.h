#pragma once

#include "platform/Math.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace gm
{
enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled
};

struct Touch
{
    int fingerId = 0;
    Vec2 position{0.0f};      // screen pixels, origin bottom-left
    Vec2 deltaPosition{0.0f}; // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input;

// Where input comes from: SDL devices, or a script in tests and headless runs.
class IInputBackend
{
public:
    virtual ~IInputBackend() = default;
    // Called once at the start of every frame, after the edges of the last frame were cleared.
    virtual void Poll(Input& input, uint64_t frame) = 0;
};

// Named buttons with down/up/held edges, the touch list, the mouse and the screen size.
class Input
{
public:
    static constexpr int kMaxButtons = 16;
    static constexpr int kMouseButtons = 3;
    // The buttons the game knows, in the slots every Input gives them from the start.
    // "AimUp"/"AimDown" drive the keyboard's aim; the "Ui" ones move the menus' focus.
    static constexpr std::array<std::string_view, 14> kKnownButtons{
        "Pause",   "MainAction", "Left",   "Right",  "Up",      "Down",     "AimUp",
        "AimDown", "UiUp",       "UiDown", "UiLeft", "UiRight", "UiSubmit", "UiCancel"};
    // The slot of a known button, found while compiling: what polls a button every frame asks
    // by slot and compares no names. -1 for a name that is not known.
    static consteval int KnownSlot(std::string_view name)
    {
        for (std::size_t i = 0; i < kKnownButtons.size(); ++i)
            if (kKnownButtons[i] == name)
                return static_cast<int>(i);
        return -1;
    }

    Input();

    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    // The same by the slot of a known button (KnownSlot).
    bool GetButtonAt(int slot) const { return _buttons[static_cast<std::size_t>(slot)].held; }
    bool GetButtonDownAt(int slot) const { return _buttons[static_cast<std::size_t>(slot)].down; }
    bool GetButtonUpAt(int slot) const { return _buttons[static_cast<std::size_t>(slot)].up; }

    int TouchCount() const { return static_cast<int>(_touches.size()); }
    const Touch& GetTouch(int index) const { return _touches[static_cast<std::size_t>(index)]; }
    const std::vector<Touch>& Touches() const { return _touches; }

    Vec2 MousePosition() const { return _mousePosition; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Notches the mouse wheel turned this frame: positive away from the player (up a list).
    int MouseWheel() const { return _wheel; }

    // The key or pad button pressed this frame (for binding it), or keys::kNone / pad::kNone.
    int32_t KeyPressed() const { return _keyPressed; }
    int PadPressed() const { return _padPressed; }

    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }

    // Backend side. A press and a release in the same frame give both edges.
    void PressButton(std::string_view name);
    void ReleaseButton(std::string_view name);
    void SetMousePosition(Vec2 position) { _mousePosition = position; }
    void NoteKeyPressed(int32_t key) { _keyPressed = key; }
    void NotePadPressed(int button) { _padPressed = button; }
    void PressMouse(int button);
    void ReleaseMouse(int button);
    void TurnMouseWheel(int notches) { _wheel += notches; }
    void SetTouches(const std::vector<Touch>& touches) { _touches = touches; }
    std::vector<Touch>& MutableTouches() { return _touches; }
    void SetScreenSize(int width, int height);

    void SetBackend(IInputBackend* backend) { _backend = backend; }
    // A second source polled after the first (a built-in player on top of the devices).
    void SetAssistBackend(IInputBackend* backend) { _assist = backend; }
    // Engine side: clears last frame's edges, then lets the backend poll.
    void BeginFrame(uint64_t frame);

private:
    struct Button
    {
        std::string_view name;
        bool held = false, down = false, up = false;
    };
    const Button* FindButton(std::string_view name) const;
    Button* FindOrAddButton(std::string_view name);

    std::array<Button, kMaxButtons> _buttons;
    int _buttonCount = 0;
    std::array<bool, kMouseButtons> _mouseHeld{}, _mouseDown{}, _mouseUp{};
    std::vector<Touch> _touches;
    Vec2 _mousePosition{0.0f};
    int _wheel = 0;
    int32_t _keyPressed = 0;
    int _padPressed = -1;
    int _screenWidth = 1920;
    int _screenHeight = 1080;
    IInputBackend* _backend = nullptr;
    IInputBackend* _assist = nullptr;
};

// Input from a list of timed actions, for tests and demos.
class ScriptedInput final : public IInputBackend
{
public:
    enum class Action
    {
        Press,
        Release,
        Touches,
        MousePosition,
        MousePress,
        MouseRelease
    };
    struct Step
    {
        uint64_t frame;
        Action action;
        std::string_view button; // a literal: the script outlives no string
        std::vector<Touch> touches;
        Vec2 mouse{0.0f};
        int mouseButton = 0;
    };

    void Press(uint64_t frame, std::string_view button)
    {
        _steps.push_back({frame, Action::Press, button, {}});
    }
    void Release(uint64_t frame, std::string_view button)
    {
        _steps.push_back({frame, Action::Release, button, {}});
    }
    void SetTouches(uint64_t frame, std::vector<Touch> touches)
    {
        _steps.push_back({frame, Action::Touches, {}, std::move(touches)});
    }
    void MoveMouse(uint64_t frame, Vec2 position)
    {
        _steps.push_back({frame, Action::MousePosition, {}, {}, position});
    }
    void PressMouse(uint64_t frame, int b) { _steps.push_back({frame, Action::MousePress, {}, {}, {}, b}); }
    void ReleaseMouse(uint64_t frame, int b)
    {
        _steps.push_back({frame, Action::MouseRelease, {}, {}, {}, b});
    }

    void Poll(Input& input, uint64_t frame) override;

private:
    std::vector<Step> _steps;
};
} // namespace gm
