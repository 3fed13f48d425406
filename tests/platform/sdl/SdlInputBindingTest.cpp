// The SDL keys and pad buttons as the player bound them, and the keyboard's aim.
#include "platform/files/PlayerSettings.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualAimFinger.h"
#include "platform/sdl/SdlInput.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

using namespace gm;

namespace
{
// Drives the whole path from an SDL event to a named button: Frame queues events, BeginFrame lets
// the backend read them, and the tests then ask Input. The bindings live in the shared
// PlayerSettings, so a rebind takes effect without telling the backend.
class SdlInputBindingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // The settings outlast a single test, so the defaults are put back both here and in
        // TearDown; otherwise one test's rebinds would leak into the next.
        PlayerSettings::Current().bindings = InputBindings::Defaults();
        sdl = std::make_unique<SdlInput>();
        sdl->SetSizes(1600, 900, 1600, 900);
        input.SetBackend(sdl.get());
    }
    void TearDown() override
    {
        PlayerSettings::Current().bindings = InputBindings::Defaults();
        // Input was given a bare pointer to the backend, so it is detached before the backend is
        // destroyed, and SDL is shut down last.
        input.SetBackend(nullptr);
        sdl.reset();
        SDL_Quit();
    }
    static SDL_Event Key(bool down, SDL_Keycode key)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        return e;
    }
    static SDL_Event Pad(bool down, int button)
    {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(button);
        return e;
    }
    void Frame(std::initializer_list<SDL_Event> events)
    {
        // SDL copies the event into its queue, so pushing a loop variable is fine. All the events
        // given here are queued before the one BeginFrame, which makes them arrive in the same
        // frame.
        for (SDL_Event e : events)
            SDL_PushEvent(&e);
        input.BeginFrame(++frame);
    }
    const Touch* AimFinger() const
    {
        for (const Touch& t : input.Touches())
            if (t.fingerId == VirtualAimFinger::kFingerId)
                return &t;
        return nullptr;
    }

    Input input;
    std::unique_ptr<SdlInput> sdl;
    uint64_t frame = 0;
};

TEST_F(SdlInputBindingTest, KeysWorkWhatTheTableSaysAndTheKeyPressIsReported)
{
    auto& table = PlayerSettings::Current().bindings;
    // Slot 0 of the lift held Space, so this binding replaces Space rather than adding a second
    // key. The lift is read through the button named "Left".
    table.BindKey(InputAction::Lift, 0, SDLK_l);
    Frame({Key(true, SDLK_l)});
    EXPECT_TRUE(input.GetButtonDown("Left"));
    EXPECT_EQ(input.KeyPressed(), SDLK_l);
    Frame({Key(false, SDLK_l)});
    EXPECT_TRUE(input.GetButtonUp("Left"));
    // The pressed key is reported for the frame of the press; the frame with the release already
    // reads as none.
    EXPECT_EQ(input.KeyPressed(), keys::kNone);

    Frame({Key(true, SDLK_SPACE)});
    EXPECT_FALSE(input.GetButton("Left")) << "Space was moved off the lift";
    Frame({Key(false, SDLK_SPACE)});

    // Up keeps its old work (lift and "Up") until an action claims it.
    Frame({Key(true, SDLK_UP)});
    EXPECT_TRUE(input.GetButton("Left"));
    EXPECT_TRUE(input.GetButton("Up"));
    EXPECT_TRUE(input.GetButton("UiUp"));
    Frame({Key(false, SDLK_UP)});
    // Bound while the arrow is up, so the next press is resolved wholly by the new table. The
    // claimed key gives up the lift but still works the menus.
    table.BindKey(InputAction::AimUp, 0, SDLK_UP);
    Frame({Key(true, SDLK_UP)});
    EXPECT_TRUE(input.GetButton("AimUp"));
    EXPECT_FALSE(input.GetButton("Left"));
    EXPECT_TRUE(input.GetButton("UiUp")) << "the menus' arrows stay";
    Frame({Key(false, SDLK_UP)});

    // The pad follows its own column.
    table.BindPad(InputAction::Pause, SDL_CONTROLLER_BUTTON_Y);
    Frame({Pad(true, SDL_CONTROLLER_BUTTON_Y)});
    EXPECT_TRUE(input.GetButtonDown("Pause"));
    EXPECT_EQ(input.PadPressed(), SDL_CONTROLLER_BUTTON_Y);
    // Releases Y and presses Start in one frame. If Start still paused, "Pause" would go down here
    // again instead of only coming up.
    Frame({Pad(false, SDL_CONTROLLER_BUTTON_Y), Pad(true, SDL_CONTROLLER_BUTTON_START)});
    EXPECT_TRUE(input.GetButtonUp("Pause"));
    EXPECT_FALSE(input.GetButtonDown("Pause")) << "Start lost the pause to Y";
    Frame({Pad(false, SDL_CONTROLLER_BUTTON_START)});
}

TEST_F(SdlInputBindingTest, AKeyRebindWhileHeldReleasesWhatItPressed)
{
    Frame({Key(true, SDLK_SPACE)});
    ASSERT_TRUE(input.GetButton("Left"));
    // Space now belongs to another action while it is still down. Looking the release up in the
    // new table would let go of "AimUp" and leave "Left" held for good, so the release has to undo
    // what the press did.
    PlayerSettings::Current().bindings.BindKey(InputAction::AimUp, 0, SDLK_SPACE);
    Frame({Key(false, SDLK_SPACE)});
    EXPECT_TRUE(input.GetButtonUp("Left")) << "the lift must not stay held";
    EXPECT_FALSE(input.GetButton("AimUp"));
}

TEST_F(SdlInputBindingTest, MenuKeysAreFixedWhateverTheBindings)
{
    auto& table = PlayerSettings::Current().bindings;
    table.BindKey(InputAction::Pause, 0, SDLK_q); // Escape leaves the pause
    struct Case
    {
        SDL_Event press;
        const char* button;
    };
    // Several rows share one button, for example Return, Space and the pad's A for "UiSubmit".
    // Each row therefore releases its key before the next one presses, or the next press would
    // find the button already down.
    for (const Case& c :
         {Case{Key(true, SDLK_ESCAPE), "UiCancel"}, Case{Key(true, SDLK_RETURN), "UiSubmit"},
          Case{Key(true, SDLK_SPACE), "UiSubmit"}, Case{Key(true, SDLK_LEFT), "UiLeft"},
          Case{Key(true, SDLK_DOWN), "UiDown"}, Case{Pad(true, SDL_CONTROLLER_BUTTON_A), "UiSubmit"},
          Case{Pad(true, SDL_CONTROLLER_BUTTON_B), "UiCancel"},
          Case{Pad(true, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), "UiRight"}})
    {
        Frame({c.press});
        EXPECT_TRUE(input.GetButtonDown(c.button)) << c.button;
        // The release is the press with only its type changed, so the key or pad button inside
        // stays the same. The table holds nothing but key and pad presses, so whatever is not a
        // key press is a pad press.
        SDL_Event release = c.press;
        release.type = release.type == SDL_KEYDOWN ? SDL_KEYUP : SDL_CONTROLLERBUTTONUP;
        Frame({release});
        EXPECT_TRUE(input.GetButtonUp(c.button)) << c.button;
    }
}

TEST_F(SdlInputBindingTest, KeyAndButtonNamesComeFromSdl)
{
    EXPECT_EQ(KeyName(SDLK_SPACE), "SPACE");
    EXPECT_EQ(KeyName(SDLK_LSHIFT), "LEFT SHIFT");
    EXPECT_EQ(KeyName(keys::kNone), "-");
    // SDL numbers the A button 0, so the "no button" value has to be something other than 0 for
    // these two names to differ.
    EXPECT_EQ(PadButtonName(SDL_CONTROLLER_BUTTON_A), "A");
    EXPECT_EQ(PadButtonName(pad::kNone), "-");
}
} // namespace
