#include "platform/sdl/SdlInput.h"

#include "platform/Log.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>

namespace gm
{
namespace
{
// Each physical thing that can hold a button gets a bit.
enum SourceBit : int
{
    kKeyEscape = 0,
    kKeyP,
    kKeyEnter,
    kKeySpace,
    kKeyW,
    kKeyUp,
    kKeyD,
    kKeyRight,
    kKeyS,
    kKeyDown,
    kPadA,
    kPadStart,
    kPadB,
};

struct KeyBinding
{
    SDL_Keycode key;
    int source;
    std::string_view buttons[2];
};
constexpr KeyBinding kKeys[] = {
    {SDLK_ESCAPE, kKeyEscape, {"Pause", {}}},
    {SDLK_p, kKeyP, {"Pause", {}}},
    {SDLK_RETURN, kKeyEnter, {"MainAction", {}}},
    {SDLK_KP_ENTER, kKeyEnter, {"MainAction", {}}},
    {SDLK_SPACE, kKeySpace, {"Left", {}}},
    {SDLK_w, kKeyW, {"Left", {}}},
    {SDLK_UP, kKeyUp, {"Left", "Up"}},
    {SDLK_d, kKeyD, {"Right", {}}},
    {SDLK_RIGHT, kKeyRight, {"Right", {}}},
    {SDLK_s, kKeyS, {"Down", {}}},
    {SDLK_DOWN, kKeyDown, {"Down", {}}},
};
constexpr float kStickDeadZone = 0.25f;
} // namespace

SdlInput::SdlInput()
{
    OpenControllers();
}

SdlInput::~SdlInput()
{
    for (SDL_GameController* c : _controllers)
        SDL_GameControllerClose(c);
}

void SdlInput::OpenControllers()
{
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
            if (SDL_GameController* c = SDL_GameControllerOpen(i))
                if (std::find(_controllers.begin(), _controllers.end(), c) == _controllers.end())
                    _controllers.push_back(c);
}

void SdlInput::SetSizes(int windowW, int windowH, int drawableW, int drawableH)
{
    _drawableW = std::max(drawableW, 1);
    _drawableH = std::max(drawableH, 1);
    _scaleX = windowW > 0 ? static_cast<float>(_drawableW) / static_cast<float>(windowW) : 1.0f;
    _scaleY = windowH > 0 ? static_cast<float>(_drawableH) / static_cast<float>(windowH) : 1.0f;
}

Vec2 SdlInput::ToPixels(float x, float y) const
{
    return {x * _scaleX, static_cast<float>(_drawableH) - y * _scaleY};
}

void SdlInput::Source(Input& input, std::string_view button, int source, bool down)
{
    if (button.empty())
        return;
    Hold* hold = nullptr;
    for (Hold& h : _holds)
        if (h.button == button)
        {
            hold = &h;
            break;
        }
    if (!hold)
        for (Hold& h : _holds)
            if (h.button.empty())
            {
                hold = &h;
                break;
            }
    if (!hold)
        return;
    hold->button = button;
    const uint32_t bit = 1u << source;
    const bool was = hold->sources != 0;
    hold->sources = down ? (hold->sources | bit) : (hold->sources & ~bit);
    const bool now = hold->sources != 0;
    if (!was && now)
        input.PressButton(button);
    else if (was && !now)
        input.ReleaseButton(button);
}

Touch* SdlInput::FindTouch(Input& input, int id)
{
    for (Touch& t : input.MutableTouches())
        if (t.fingerId == id)
            return &t;
    return nullptr;
}

int SdlInput::FingerId(int64_t sdlFinger, bool create)
{
    for (const Finger& f : _fingers)
        if (f.sdl == sdlFinger)
            return f.id;
    if (!create)
        return -1;
    // Small ids, reused once free, as a phone gives them.
    int id = 0;
    while (std::any_of(_fingers.begin(), _fingers.end(), [&](const Finger& f) { return f.id == id; }) ||
           std::find(_endNextFrame.begin(), _endNextFrame.end(), id) != _endNextFrame.end())
        ++id;
    _fingers.push_back({sdlFinger, id});
    return id;
}

void SdlInput::Handle(Input& input, const SDL_Event& e)
{
    switch (e.type)
    {
    case SDL_QUIT:
        _quit = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            _focusLost = true;
        else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            _quit = true;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        const bool down = e.type == SDL_KEYDOWN;
        const SDL_Keycode key = e.key.keysym.sym;
        if (down && !e.key.repeat)
        {
            if (key == SDLK_F11 ||
                ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))
            {
                _toggleFullscreen = true;
                break;
            }
            if (key == SDLK_F3)
            {
                _toggleOverlay = true;
                break;
            }
            if (key == SDLK_F12)
            {
                _screenshot = true;
                break;
            }
        }
        if (e.key.repeat)
            break;
        for (const KeyBinding& k : kKeys)
            if (k.key == key)
                for (std::string_view b : k.buttons)
                    Source(input, b, k.source, down);
        break;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            input.SetMousePosition(ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        if (e.button.which == SDL_TOUCH_MOUSEID)
            break;
        input.SetMousePosition(ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        if (e.type == SDL_MOUSEBUTTONDOWN)
            input.PressMouse(b);
        else
            input.ReleaseMouse(b);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        const Vec2 p(e.tfinger.x * static_cast<float>(_drawableW),
                     (1.0f - e.tfinger.y) * static_cast<float>(_drawableH));
        const int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0)
            break;
        Touch* t = FindTouch(input, id);
        if (e.type == SDL_FINGERDOWN)
        {
            if (!t)
            {
                input.MutableTouches().push_back({id, p, Vec2(0.0f), TouchPhase::Began});
                break;
            }
            t->deltaPosition += p - t->position;
            t->position = p;
            break;
        }
        if (!t)
            break;
        t->deltaPosition += p - t->position;
        t->position = p;
        if (e.type == SDL_FINGERMOTION)
        {
            if (t->phase != TouchPhase::Began)
                t->phase = TouchPhase::Moved;
            break;
        }
        std::erase_if(_fingers, [&](const Finger& f) { return f.id == id; });
        // A tap within one frame still shows its beginning; its end comes next frame.
        if (t->phase == TouchPhase::Began)
            _endNextFrame.push_back(id);
        else
            t->phase = TouchPhase::Ended;
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        OpenControllers();
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which))
        {
            std::erase(_controllers, c);
            SDL_GameControllerClose(c);
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    {
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A)
            Source(input, "Left", kPadA, down);
        else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START)
            Source(input, "Pause", kPadStart, down);
        else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B)
            Source(input, "MainAction", kPadB, down);
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY)
            _stickY = -static_cast<float>(e.caxis.value) / 32767.0f; // up is positive
        break;
    default:
        break;
    }
}

void SdlInput::StepStick(Input& input)
{
    const uint64_t now = SDL_GetPerformanceCounter();
    const float dt =
        _haveLastFrame
            ? std::min(0.1f, static_cast<float>(static_cast<double>(now - _lastFrameTicks) /
                                                static_cast<double>(SDL_GetPerformanceFrequency())))
            : 0.0f;
    _lastFrameTicks = now;
    _haveLastFrame = true;
    const bool deflected = std::fabs(_stickY) > kStickDeadZone;
    Touch* t = FindTouch(input, kStickFinger);
    if (deflected && !t)
    {
        // Aiming drags from the middle of the right half; the stick moves the "finger".
        _stickPosition = {static_cast<float>(_drawableW) * 0.75f, static_cast<float>(_drawableH) * 0.5f};
        input.MutableTouches().push_back({kStickFinger, _stickPosition, Vec2(0.0f), TouchPhase::Began});
        return;
    }
    if (!t)
        return;
    if (!deflected)
    {
        t->phase = TouchPhase::Ended;
        return;
    }
    // Full deflection sweeps the screen's height in a second and a half.
    const float k = (std::fabs(_stickY) - kStickDeadZone) / (1.0f - kStickDeadZone);
    const float move = std::copysign(k, _stickY) * static_cast<float>(_drawableH) / 1.5f * dt;
    const float y = std::clamp(_stickPosition.y + move, 0.0f, static_cast<float>(_drawableH));
    t->deltaPosition = Vec2(0.0f, y - _stickPosition.y);
    _stickPosition.y = y;
    t->position = _stickPosition;
    if (t->deltaPosition.y != 0.0f)
        t->phase = TouchPhase::Moved;
}

void SdlInput::Poll(Input& input, uint64_t)
{
    for (int id : _endNextFrame)
        if (Touch* t = FindTouch(input, id))
            t->phase = TouchPhase::Ended;
    _endNextFrame.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Handle(input, e);
    StepStick(input);
    input.SetScreenSize(_drawableW, _drawableH);
}
} // namespace gm
