/*
 * Turns SDL events into the engine's buttons, mouse, touches and aim finger, once per Poll. Handle
 * sorts the events; key and pad codes go to Press and Release, which translate them to named
 * buttons through the player's bindings and a set of fixed keys. Both work through Source, which
 * keeps a button down while at least one key or pad button holds it. Positions become drawable
 * pixels with y up, using the sizes last given to SetSizes. Requests such as quitting or going
 * fullscreen are only noted in flags.
 */
#include "platform/sdl/SdlInput.h"

#include "platform/Log.h"
#include "platform/files/PlayerSettings.h"
#include "platform/sdl/SdlKeyNames.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>

namespace gm
{
namespace
{
// Each physical thing that can hold a button gets a bit (unique per button): the bound keys
// take 0..9 (action × slot), the pad's bound buttons 20..24, the fixed keys the rest.
enum SourceBit : int
{
    // These numbers are shifted into a 32-bit mask by Source, so they must stay below 32. The
    // fixed keys run from 10 to 19, just short of the pad's.
    kFixedLift = 10,
    kFixedUp,
    kFixedDown,
    kFixedRight,
    kFixedLeft,
    kFixedD,
    kFixedS,
    kFixedSubmit,
    kFixedCancel,
    kFixedKeypadEnter,
    kPadBound = 20,
    kPadFixed = 26,
};

// Gives each slot of an action its own bit, so with two keys bound to one action, letting go of
// one does not release the other.
int KeySource(InputAction action, int slot)
{
    return static_cast<int>(action) * InputBindings::kKeySlots + slot;
}

// The engine's default codes are SDL's.
static_assert(keys::kReturn == SDLK_RETURN && keys::kEscape == SDLK_ESCAPE && keys::kSpace == SDLK_SPACE &&
              keys::kP == SDLK_p && keys::kW == SDLK_w && keys::kI == SDLK_i && keys::kK == SDLK_k);
// Press hands SDL's button numbers straight to the bindings, so the engine's codes must be the
// same numbers.
static_assert(pad::kA == SDL_CONTROLLER_BUTTON_A && pad::kB == SDL_CONTROLLER_BUTTON_B &&
              pad::kStart == SDL_CONTROLLER_BUTTON_START && pad::kDpadUp == SDL_CONTROLLER_BUTTON_DPAD_UP &&
              pad::kDpadDown == SDL_CONTROLLER_BUTTON_DPAD_DOWN && pad::kMaxButton < 32);
} // namespace

SdlInput::SdlInput()
{
    InstallSdlKeyNames();
    OpenControllers();
}

SdlInput::~SdlInput()
{
    for (SDL_GameController* c : _controllers)
        SDL_GameControllerClose(c);
}

// Runs at start-up and again whenever a device is added; the search through the list keeps a
// controller from being entered twice.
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

// Drawable sizes are kept at 1 or more, and a window size of zero gives a scale of 1 instead of a
// division by zero. A window 1280 wide with 2560 drawable pixels gives a scale of 2.
void SdlInput::SetSizes(int windowW, int windowH, int drawableW, int drawableH)
{
    _drawableW = std::max(drawableW, 1);
    _drawableH = std::max(drawableH, 1);
    _scaleX = windowW > 0 ? static_cast<float>(_drawableW) / static_cast<float>(windowW) : 1.0f;
    _scaleY = windowH > 0 ? static_cast<float>(_drawableH) / static_cast<float>(windowH) : 1.0f;
}

// SDL counts y down from the top. With a drawable height of 1440 and a scale of 2, window y 100
// becomes 1440 − 200 = 1240.
Vec2 SdlInput::ToPixels(float x, float y) const
{
    return {x * _scaleX, static_cast<float>(_drawableH) - y * _scaleY};
}

// Sets or clears one source's bit for a button and tells the engine only when the mask changes
// between empty and not empty. If the down arrow (bit 12) and S (bit 16) both hold "Down", the
// button is pressed once and released when the second key goes up.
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
    // With every slot taken by other buttons, the change is dropped.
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

// Maps SDL's finger number to a small id. Only a finger going down may create one; for an unknown
// finger the other events get −1 and are ignored.
int SdlInput::FingerId(int64_t sdlFinger, bool create)
{
    for (const Finger& f : _fingers)
        if (f.sdl == sdlFinger)
            return f.id;
    if (!create)
        return -1;
    // Small ids, reused once free, as a phone gives them.
    int id = 0;
    // An id whose end is still to be reported counts as taken, or a new finger would be confused
    // with the old touch.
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
        // Shortcuts leave before Press, so the game does not see the key go down. Its release then
        // finds no record and does nothing.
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
        // A repeated press would take a second record for a key that is already held.
        if (e.key.repeat)
            break;
        if (down)
            Press(input, key, false);
        else
            Release(input, key, false);
        break;
    }
    case SDL_MOUSEMOTION:
        // SDL also reports touches as a made-up mouse; these are skipped because the finger events
        // below already carry them.
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            input.SetMousePosition(ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        if (e.button.which == SDL_TOUCH_MOUSEID)
            break;
        input.SetMousePosition(ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        // Left is 0, right is 1, and every other button counts as 2.
        const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        if (e.type == SDL_MOUSEBUTTONDOWN)
            input.PressMouse(b);
        else
            input.ReleaseMouse(b);
        break;
    }
    case SDL_MOUSEWHEEL:
        // A flipped wheel reports the opposite sign, so it is turned back to give one direction on
        // all systems.
        if (e.wheel.which != SDL_TOUCH_MOUSEID)
            input.TurnMouseWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        // Finger positions are fractions of the window from its top-left corner: 0.25 down a
        // drawable 1000 high gives y 750.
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
        // Added up rather than set, so several moves within one poll all count.
        t->deltaPosition += p - t->position;
        t->position = p;
        if (e.type == SDL_FINGERMOTION)
        {
            // A touch that has just begun keeps that phase even if it moves, or the game would
            // miss its start.
            if (t->phase != TouchPhase::Began)
                t->phase = TouchPhase::Moved;
            break;
        }
        // The SDL finger is forgotten at once, while the id stays reserved through _endNextFrame
        // if the touch has yet to end.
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
        // The removal event carries an instance id, not a device index. The controller leaves the
        // list before it is closed, so the destructor does not close it again.
        if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which))
        {
            std::erase(_controllers, c);
            SDL_GameControllerClose(c);
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    {
        if (e.type == SDL_CONTROLLERBUTTONDOWN)
            Press(input, e.cbutton.button, true);
        else
            Release(input, e.cbutton.button, true);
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

// Moves the aim finger by the real time since the last call. The first call has nothing to measure
// from and uses 0, and a long stall counts as at most 0.1 s, so the finger does not leap.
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
    // The stick when it is pushed, the aim keys otherwise.
    const float axis =
        std::fabs(_stickY) > VirtualAimFinger::kDeadZone ? _stickY : VirtualAimFinger::KeyAxis(input);
    _aimFinger.Step(input, axis, dt);
}

// Presses every button a key or pad button stands for and writes them into a free record, which
// Release later uses to undo exactly those. A code that stands for nothing leaves the count at 0,
// so its record stays free.
void SdlInput::Press(Input& input, int32_t code, bool isPad)
{
    HeldKey* record = nullptr;
    for (HeldKey& h : _heldKeys)
        if (h.count == 0)
        {
            record = &h;
            break;
        }
    HeldKey scratch;
    // With all records in use the presses go into a throwaway one, which is undone at the end of
    // this method.
    HeldKey& held = record ? *record : scratch;
    held = HeldKey{code, isPad};
    const auto hold = [&](std::string_view button, int source)
    {
        if (held.count < held.presses.size())
            held.presses[held.count++] = {button, source};
        Source(input, button, source, true);
    };
    const InputBindings& table = PlayerSettings::Current().bindings;
    if (isPad)
    {
        input.NotePadPressed(code);
        // The bound action and the fixed menu button use different bits and can both be pressed by
        // one pad button.
        if (auto action = table.ActionForPad(code))
            hold(InputBindings::ButtonOf(*action), kPadBound + static_cast<int>(*action));
        // The menus' own buttons, whatever the bindings say.
        switch (code)
        {
        case SDL_CONTROLLER_BUTTON_A:
            hold("UiSubmit", kPadFixed);
            break;
        case SDL_CONTROLLER_BUTTON_B:
            hold("UiCancel", kPadFixed);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            hold("UiUp", kPadFixed);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            hold("UiDown", kPadFixed);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            hold("UiLeft", kPadFixed);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            hold("UiRight", kPadFixed);
            break;
        default:
            break;
        }
        return;
    }
    input.NoteKeyPressed(code);
    const auto action = table.ActionForKey(code);
    if (action)
        for (int slot = 0; slot < InputBindings::kKeySlots; ++slot)
            if (table.Key(*action, slot) == code)
                hold(InputBindings::ButtonOf(*action), KeySource(*action, slot));
    // The keys that always did something keep doing it while no action claims them.
    if (!action)
        switch (code)
        {
        case SDLK_UP:
            hold("Left", kFixedLift);
            hold("Up", kFixedUp);
            break;
        case SDLK_DOWN:
            hold("Down", kFixedDown);
            break;
        case SDLK_RIGHT:
            hold("Right", kFixedRight);
            break;
        case SDLK_d:
            hold("Right", kFixedD);
            break;
        case SDLK_s:
            hold("Down", kFixedS);
            break;
        case SDLK_KP_ENTER:
            hold("MainAction", kFixedKeypadEnter);
            break;
        default:
            break;
        }
    // Runs whether or not an action claims the key, so no choice of bindings can take these keys
    // away from the menus.
    switch (code)
    {
    case SDLK_UP:
        hold("UiUp", kFixedUp);
        break;
    case SDLK_DOWN:
        hold("UiDown", kFixedDown);
        break;
    case SDLK_LEFT:
        hold("UiLeft", kFixedLeft);
        break;
    case SDLK_RIGHT:
        hold("UiRight", kFixedRight);
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
        hold("UiSubmit", kFixedSubmit);
        break;
    case SDLK_ESCAPE:
        hold("UiCancel", kFixedCancel);
        break;
    default:
        break;
    }
    // Without a record Release could not find this key, and its buttons would stay down for good;
    // they are let go at once, making the press a tap.
    if (!record)
        for (std::size_t i = 0; i < held.count; ++i)
            Source(input, held.presses[i].button, held.presses[i].source, false);
}

void SdlInput::Release(Input& input, int32_t code, bool isPad)
{
    // What the press did is undone, even when the bindings changed while it was held.
    for (HeldKey& h : _heldKeys)
        if (h.count > 0 && h.code == code && h.isPad == isPad)
        {
            for (std::size_t i = 0; i < h.count; ++i)
                Source(input, h.presses[i].button, h.presses[i].source, false);
            // A count of 0 marks the record as free for the next press.
            h = HeldKey{};
        }
}

void SdlInput::Poll(Input& input, uint64_t)
{
    // Comes before the new events, so a tap that begins and ends in the loop below waits until the
    // next poll for its end.
    for (int id : _endNextFrame)
        if (Touch* t = FindTouch(input, id))
            t->phase = TouchPhase::Ended;
    _endNextFrame.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Handle(input, e);
    // Comes after the events, so the aim finger follows the stick position of this frame and not
    // of the last.
    StepStick(input);
    input.SetScreenSize(_drawableW, _drawableH);
}
} // namespace gm
