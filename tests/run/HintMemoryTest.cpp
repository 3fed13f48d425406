// What a player has learned survives in the data folder, a damaged file costs only a hint
// shown again, and the hints name the keys and buttons bound now.
#include "run/HintMemory.h"

#include "platform/input/InputBindings.h"
#include "run/HintTexts.h"
#include "support/TempDir.h"

#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace gm;

namespace
{
// Builds the path from the class's own constants, so the tests look at the same file that
// HintMemory reads and writes.
std::filesystem::path HintsFile(const std::filesystem::path& dir)
{
    return dir / HintMemory::kFolder / HintMemory::kFileName;
}

// Learn answers true only when the hint is new. Saving and loading must give back an equal memory,
// and Forget deletes the file itself, after which loading starts from nothing learned.
TEST(HintMemory, LearnedHintsAreReadBackFromTheDataFolderUntilForgotten)
{
    test::TempDir dir;
    EXPECT_FALSE(HintMemory::Load(dir.Path()).AnyLearned()) << "a new data folder has learned nothing";
    HintMemory memory;
    EXPECT_TRUE(memory.Learn(Hint::Lift));
    EXPECT_FALSE(memory.Learn(Hint::Lift)) << "learned once";
    memory.Learn(Hint::BossBriefing);
    // The checks below read this file back, so there is no point in going on if it wasn't written.
    ASSERT_TRUE(memory.Save(dir.Path()));

    const HintMemory read = HintMemory::Load(dir.Path());
    EXPECT_EQ(read, memory);
    EXPECT_TRUE(read.Learned(Hint::Lift));
    EXPECT_TRUE(read.Learned(Hint::BossBriefing));
    EXPECT_FALSE(read.Learned(Hint::Aim));

    EXPECT_TRUE(HintMemory::Forget(dir.Path()));
    EXPECT_FALSE(std::filesystem::exists(HintsFile(dir.Path())));
    EXPECT_FALSE(HintMemory::Load(dir.Path()).AnyLearned());
    EXPECT_TRUE(HintMemory::Forget(dir.Path())) << "nothing to forget is no failure";
}

TEST(HintMemory, ADamagedFileTeachesNothingAndIsLeftAsItWas)
{
    // An unknown name costs only itself, and the known hints beside it still count. A list of the
    // wrong type, a missing outer object, text cut off halfway or an empty file teaches nothing,
    // and none of them may make Load fail.
    const struct
    {
        const char* bytes;
        bool liftLearned;
    } cases[] = {
        {R"({"learned": ["lift", "aim"]})", true},
        {R"({"learned": ["lift", "juggling"]})", true}, // a hint of a later version is skipped
        {R"({"learned": "lift"})", false},
        {R"({"learned": [1]})", false},
        {R"(["lift"])", false},
        {R"({"learned": ["li)", false},
        {"", false},
    };
    for (const auto& c : cases)
    {
        test::TempDir dir;
        // Opening a file for writing doesn't create its folder, so that has to exist first.
        std::filesystem::create_directories(HintsFile(dir.Path()).parent_path());
        // The stream is a temporary, so it is closed at the end of this statement and the bytes
        // are on file before Load reads them.
        std::ofstream(HintsFile(dir.Path())) << c.bytes;
        EXPECT_EQ(HintMemory::Load(dir.Path()).Learned(Hint::Lift), c.liftLearned) << c.bytes;
        std::ifstream in(HintsFile(dir.Path()));
        const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(after, c.bytes) << "reading never rewrites the file";
    }
}

// Key names as a keyboard gives them.
std::string TestKeyName(int32_t key)
{
    // Letter keys are bound in lower case and shown in capitals, so 'l' reads L. Keys other than
    // space have to be plain characters for this to work.
    return key == keys::kSpace ? "SPACE" : std::string(1, static_cast<char>(std::toupper(key)));
}
std::string TestPadName(int32_t button)
{
    switch (button)
    {
    case pad::kA:
        return "A";
    case pad::kB:
        return "B";
    case pad::kDpadUp:
        return "DPUP";
    case pad::kDpadDown:
        return "DPDOWN";
    default:
        // The number is kept in the name, so a hint that picks an unexpected button shows which
        // one in the failure.
        return "BUTTON " + std::to_string(button);
    }
}

// The device chooses the wording and the bindings fill in the names. With no key bound to Lift,
// the keyboard hint falls back to the touch wording instead of naming nothing. The infection hint
// names no control.
TEST(HintTexts, NameTheControlsBoundNowOnTheDeviceLastUsed)
{
    // The namers stay set beyond this call, so the end of the test takes them out again to keep
    // them from other tests.
    SetKeyNamers(&TestKeyName, &TestPadName);
    InputBindings remapped = InputBindings::Defaults();
    // Only the first key slot is changed, and the hint then names L alone.
    remapped.BindKey(InputAction::Lift, 0, 'l');
    remapped.BindPad(InputAction::Lift, pad::kB);
    InputBindings noLiftKeys = InputBindings::Defaults();
    noLiftKeys.BindKey(InputAction::Lift, 0, keys::kNone);
    // Both slots are emptied, so that no keyboard key is left to be named.
    noLiftKeys.BindKey(InputAction::Lift, 1, keys::kNone);
    const InputBindings defaults = InputBindings::Defaults();
    const struct
    {
        Hint hint;
        InputDevice device;
        const InputBindings* bindings;
        const char* expected;
    } cases[] = {
        {Hint::Lift, InputDevice::Keyboard, &defaults, "Hold SPACE to fly"},
        {Hint::Lift, InputDevice::Keyboard, &remapped, "Hold L to fly"},
        {Hint::Lift, InputDevice::Keyboard, &noLiftKeys, "Hold the left half of the screen to fly"},
        {Hint::Lift, InputDevice::Gamepad, &defaults, "Hold A to fly"},
        {Hint::Lift, InputDevice::Gamepad, &remapped, "Hold B to fly"},
        {Hint::Lift, InputDevice::Touch, &defaults, "Hold the left half of the screen to fly"},
        {Hint::Aim, InputDevice::Keyboard, &defaults, "I / K to aim"},
        {Hint::Aim, InputDevice::Gamepad, &defaults, "DPUP / DPDOWN or the right stick to aim"},
        {Hint::Aim, InputDevice::Touch, &defaults, "Drag on the right half of the screen to aim"},
        {Hint::Infection, InputDevice::Keyboard, &defaults,
         "Kills and anti-virus vials push the infection back"},
    };
    // Shared by all the cases on purpose: WriteHintText has to replace what the string held, or
    // the text of an earlier case would remain in it.
    std::string text;
    for (const auto& c : cases)
    {
        WriteHintText(text, c.hint, c.device, *c.bindings);
        EXPECT_EQ(text, c.expected) << HintMemory::IdOf(c.hint) << " on device "
                                    << static_cast<int>(c.device);
    }
    SetKeyNamers(nullptr, nullptr);
}
} // namespace
