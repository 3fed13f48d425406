// SDL events as the game's input, fed through SDL's own event queue (no display needed).
#include "platform/sdl/SdlInput.h"

#include "platform/input/Input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

using namespace gm;

namespace
{
// Runs SDL with its event subsystem alone and hands the events of each frame to Input through the
// backend. Window and drawable sizes differ by a factor of two, so a position that skips the
// scaling shows up as a wrong number.
class SdlInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        sdl = std::make_unique<SdlInput>();
        // A high-DPI window: 800 × 450 points drawn at 1600 × 900 pixels.
        sdl->SetSizes(800, 450, 1600, 900);
        input.SetBackend(sdl.get());
    }
    void TearDown() override
    {
        // Input holds a bare pointer to the backend, so it lets go before the backend is
        // destroyed; SDL goes last because the backend works on top of it.
        input.SetBackend(nullptr);
        sdl.reset();
        SDL_Quit();
    }

    // The modifiers and the repeat flag travel inside the event, so Alt+Return or a held key can
    // be played without any real keyboard state.
    static SDL_Event Key(bool down, SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // One frame with these events queued.
    void Frame(std::initializer_list<SDL_Event> events)
    {
        for (SDL_Event e : events)
            SDL_PushEvent(&e);
        input.BeginFrame(++frame);
    }

    Input input;
    std::unique_ptr<SdlInput> sdl;
    uint64_t frame = 0;
};

TEST_F(SdlInputTest, KeysHoldTheirButtonsTogether)
{
    Frame({Key(true, SDLK_SPACE)});
    EXPECT_TRUE(input.GetButtonDown("Left"));
    // W joins Space on a button that is already down, and its second event is a key repeat.
    // Neither may count as a new press, and the button comes up only when the last key holding it
    // is released.
    Frame({Key(true, SDLK_w), Key(true, SDLK_w, KMOD_NONE, true)});
    EXPECT_TRUE(input.GetButton("Left"));
    EXPECT_FALSE(input.GetButtonDown("Left"));
    Frame({Key(false, SDLK_SPACE)});
    EXPECT_TRUE(input.GetButton("Left")) << "W still holds the lift";
    EXPECT_FALSE(input.GetButtonUp("Left"));
    Frame({Key(false, SDLK_w)});
    EXPECT_TRUE(input.GetButtonUp("Left"));

    struct Case
    {
        SDL_Keycode key;
        const char* button;
    };
    // Up is listed twice because it holds two buttons at once. Each row releases its key, so that
    // a later row on the same button, such as P after Escape, sees a fresh press.
    for (const Case c :
         {Case{SDLK_ESCAPE, "Pause"}, Case{SDLK_p, "Pause"}, Case{SDLK_RETURN, "MainAction"},
          Case{SDLK_UP, "Left"}, Case{SDLK_UP, "Up"}, Case{SDLK_RIGHT, "Right"}, Case{SDLK_DOWN, "Down"}})
    {
        SCOPED_TRACE(c.button);
        Frame({Key(true, c.key)});
        EXPECT_TRUE(input.GetButtonDown(c.button));
        Frame({Key(false, c.key)});
        EXPECT_TRUE(input.GetButtonUp(c.button));
    }
}

TEST_F(SdlInputTest, WindowKeysAreRequestsNotButtons)
{
    Frame({Key(true, SDLK_RETURN, KMOD_LALT)});
    EXPECT_TRUE(sdl->TakeToggleFullscreen());
    // Taking a request clears it, so a second call in the same frame finds nothing. The caller
    // must act on the first answer.
    EXPECT_FALSE(sdl->TakeToggleFullscreen());
    EXPECT_FALSE(input.GetButton("MainAction"));
    Frame({Key(true, SDLK_F11), Key(true, SDLK_F3), Key(true, SDLK_F12)});
    EXPECT_TRUE(sdl->TakeToggleFullscreen());
    EXPECT_TRUE(sdl->TakeToggleOverlay());
    EXPECT_TRUE(sdl->TakeScreenshot());
    // Holding F12 takes one screenshot, not one a key repeat.
    Frame({Key(true, SDLK_F12, KMOD_NONE, true), Key(false, SDLK_F12)});
    // The request from the first F12 press was already taken above, so a true here could come only
    // from the key repeat.
    EXPECT_FALSE(sdl->TakeScreenshot());
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    // SDL sends every window change under one event type; this second field says which change it
    // is.
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Frame({focus, quit});
    EXPECT_TRUE(sdl->TakeFocusLost());
    EXPECT_TRUE(sdl->TakeQuit());
}

TEST_F(SdlInputTest, FingersBecomeTouchesInDrawablePixelsFromTheBottom)
{
    Frame({Finger(SDL_FINGERDOWN, 777, 0.75f, 0.25f)});
    ASSERT_EQ(input.TouchCount(), 1);
    const Touch first = input.GetTouch(0);
    EXPECT_EQ(first.phase, TouchPhase::Began);
    // x is 0.75 × 1600 = 1200. y is flipped to count from the bottom: (1 − 0.25) × 900 = 675.
    EXPECT_FLOAT_EQ(first.position.x, 1200.0f);
    EXPECT_FLOAT_EQ(first.position.y, 675.0f);
    Frame({Finger(SDL_FINGERMOTION, 777, 0.75f, 0.5f)});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // The finger went down the screen from 675 to (1 − 0.5) × 900 = 450, so the change is −225.
    EXPECT_FLOAT_EQ(input.GetTouch(0).deltaPosition.y, -225.0f);
    Frame({});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    Frame({Finger(SDL_FINGERUP, 777, 0.75f, 0.5f)});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is listed for one frame and is gone in the next.
    Frame({});
    EXPECT_EQ(input.TouchCount(), 0);

    // A tap inside one frame still begins in that frame and ends in the next.
    Frame({Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f), Finger(SDL_FINGERUP, 5, 0.1f, 0.1f)});
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    Frame({});
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlInputTest, MouseIsScaledAndItsTouchCopiesAreIgnored)
{
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 50;
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 100;
    press.button.y = 50;
    Frame({move, press});
    // Points become pixels and y is flipped: x is 100 × 2 = 200, and y is 900 − 50 × 2 = 800.
    EXPECT_EQ(input.MousePosition(), Vec2(200.0f, 800.0f));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    SDL_Event copy = move;
    // SDL also reports touches as mouse events, marked with this id. Taking them would count one
    // finger twice. The x of 700 would move the pointer to 1400, so an unchanged position shows
    // that the event was dropped.
    copy.motion.which = SDL_TOUCH_MOUSEID;
    copy.motion.x = 700;
    Frame({copy});
    EXPECT_EQ(input.MousePosition(), Vec2(200.0f, 800.0f));
}

TEST_F(SdlInputTest, ControllerLiftsPausesAndAimsWithAVirtualFinger)
{
    SDL_Event a{};
    a.type = SDL_CONTROLLERBUTTONDOWN;
    a.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    // Copied from the A press, so it is already a button-down event and only the button needs
    // changing.
    SDL_Event start = a;
    start.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    Frame({a, start});
    EXPECT_TRUE(input.GetButtonDown("Left"));
    EXPECT_TRUE(input.GetButtonDown("Pause"));

    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTY;
    stick.caxis.value = -32767; // pushed up
    Frame({stick});
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, SdlInput::kStickFinger);
    EXPECT_GE(input.GetTouch(0).position.x, 800.0f) << "on the right half, where aiming is";
    const float y0 = input.GetTouch(0).position.y;
    // Real time passes with the stick held still. No new axis event is queued, so the finger must
    // go on rising from the last value the stick reported.
    SDL_Delay(20);
    Frame({});
    EXPECT_GT(input.GetTouch(0).position.y, y0);
    // Centring the stick lifts the virtual finger, which ends like a real touch.
    stick.caxis.value = 0;
    Frame({stick});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}
} // namespace
