// The player's binding table and the settings file it is kept in.
#include "platform/input/InputBindings.h"

#include "platform/files/PlayerSettings.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace gm;

namespace
{
// A key the default table leaves free, so binding it takes nothing from another action.
constexpr int32_t kF = 'f';

TEST(InputBindings, RebindingAKeyInUseSwapsInsteadOfBindingItTwice)
{
    // The table is carried through the whole test, and each block starts from the bindings the one
    // before it left.
    InputBindings b = InputBindings::Defaults();
    // Space lifts; put it on aim up: aim up's old key (I) goes to the lift's slot.
    b.BindKey(InputAction::AimUp, 0, keys::kSpace);
    EXPECT_EQ(b.ActionForKey(keys::kSpace), InputAction::AimUp);
    EXPECT_EQ(b.Key(InputAction::Lift, 0), keys::kI);
    EXPECT_EQ(b.ActionForKey(keys::kI), InputAction::Lift);
    EXPECT_EQ(b.Key(InputAction::Lift, 1), keys::kW) << "the other slot is untouched";

    // Into an empty slot: the key's old place is left empty.
    b.BindKey(InputAction::Confirm, 1, keys::kW);
    // W was the lift's second key and confirm's second slot was empty, so the swap hands that
    // emptiness to the lift.
    EXPECT_EQ(b.Key(InputAction::Lift, 1), keys::kNone);
    EXPECT_EQ(b.ActionForKey(keys::kW), InputAction::Confirm);

    // Within one action, between its slots.
    b.BindKey(InputAction::Pause, 1, keys::kEscape);
    // Both slots belong to pause, so the swap just turns Escape and P around.
    EXPECT_EQ(b.Key(InputAction::Pause, 1), keys::kEscape);
    EXPECT_EQ(b.Key(InputAction::Pause, 0), keys::kP);

    // A new key takes the slot; the old one is then unbound.
    b.BindKey(InputAction::Pause, 0, kF);
    EXPECT_FALSE(b.ActionForKey(keys::kP));
    // Empty slots hold kNone, the lift's second one among them, yet looking kNone up must not find
    // an action.
    EXPECT_FALSE(b.ActionForKey(keys::kNone));

    b.BindPad(InputAction::Pause, pad::kA);
    EXPECT_EQ(b.ActionForPad(pad::kA), InputAction::Pause);
    // A was the lift's pad button and Start was the pause's, so pad buttons swap owners just as
    // keys do.
    EXPECT_EQ(b.Pad(InputAction::Lift), pad::kStart);
    EXPECT_NE(b, InputBindings::Defaults());
}

TEST(InputBindings, TheDefaultsWorkTheGamesButtons)
{
    const InputBindings b = InputBindings::Defaults();
    struct Case
    {
        int32_t key;
        const char* button;
    };
    for (const Case c : {Case{keys::kSpace, "Left"}, Case{keys::kW, "Left"}, Case{keys::kEscape, "Pause"},
                         Case{keys::kP, "Pause"}, Case{keys::kReturn, "MainAction"}, Case{keys::kI, "AimUp"},
                         Case{keys::kK, "AimDown"}})
    {
        // Must be an ASSERT: the next line reads the optional, which is invalid for an unbound
        // key.
        ASSERT_TRUE(b.ActionForKey(c.key)) << c.button;
        EXPECT_EQ(InputBindings::ButtonOf(*b.ActionForKey(c.key)), c.button);
    }
    EXPECT_EQ(InputBindings::ButtonOf(*b.ActionForPad(pad::kA)), "Left");
    EXPECT_EQ(InputBindings::ButtonOf(*b.ActionForPad(pad::kB)), "MainAction");
    EXPECT_EQ(InputBindings::ButtonOf(*b.ActionForPad(pad::kStart)), "Pause");
}

TEST(InputBindings, JsonRoundTripsAndRefusesTablesItDidNotWrite)
{
    InputBindings b = InputBindings::Defaults();
    // A filled second slot and an emptied pad button make the table differ from the defaults, so
    // the round trip also has to carry an unbound entry.
    b.BindKey(InputAction::AimDown, 1, kF);
    b.BindPad(InputAction::AimUp, pad::kNone);
    std::string why;
    ASSERT_EQ(InputBindings::FromJson(b.ToJson(), why), b) << why;

    // Starts from a fresh copy of the valid table and applies one change, so a refusal can be
    // traced to that change alone.
    const auto edited = [&](auto change)
    {
        nlohmann::json j = b.ToJson();
        change(j);
        return j;
    };
    // The rows cover a wrong root type, a missing action or field, a wrong number or type of keys,
    // values out of range, and a key or button that two actions would share.
    const nlohmann::json bad[] = {
        nlohmann::json::array(),
        edited([](nlohmann::json& j) { j.erase("lift"); }),
        edited([](nlohmann::json& j) { j["pause"]["keys"] = {27}; }),
        edited(
            [](nlohmann::json& j) {
                j["pause"]["keys"] = {27, "p"};
            }),
        edited(
            [](nlohmann::json& j) {
                j["pause"]["keys"] = {-5, 0};
            }),
        edited([](nlohmann::json& j) { j["pause"]["pad"] = 99; }),
        edited([](nlohmann::json& j) { j["pause"].erase("pad"); }),
        edited(
            [](nlohmann::json& j) {
                j["confirm"]["keys"] = {' ', 0};
            }),                                                     // Space lifts too
        edited([](nlohmann::json& j) { j["confirm"]["pad"] = 0; }), // A lifts too
    };
    for (const auto& j : bad)
    {
        // Cleared per row, or the reason given for an earlier table would pass for this one's.
        why.clear();
        EXPECT_FALSE(InputBindings::FromJson(j, why)) << j.dump();
        EXPECT_FALSE(why.empty()) << j.dump();
    }
}

TEST(PlayerSettings, KeptInTheDataFolderAndADamagedFileGivesTheDefaultsWithOneLine)
{
    test::TempDir dir;
    PlayerSettings chosen;
    // The values chosen differ from the defaults, so a field that Save or Load skipped would break
    // the comparison further down.
    chosen.bindings.BindKey(InputAction::Lift, 0, kF);
    chosen.reduceShake = true;
    chosen.reduceFlashes = true;
    chosen.CycleTextScale();
    chosen.presentEveryRefresh = false;
    ASSERT_EQ(chosen.textScalePercent, 125);
    ASSERT_TRUE(chosen.Save(dir.Path()));

    PlayerSettings read;
    ASSERT_TRUE(read.Load(dir.Path()));
    EXPECT_EQ(read, chosen);
    EXPECT_EQ(read.ShakeScale(), 0.0f);
    EXPECT_LT(read.FlashScale(), 1.0f);
    EXPECT_FLOAT_EQ(read.TextScale(), 1.25f);

    const auto file = dir.Path() / PlayerSettings::kFolder / PlayerSettings::kFileName;
    const char* damaged[] = {
        "{not json", R"({"bindings": {}, "reduce_shake": true})",
        R"({"bindings": 1, "reduce_shake": false, "reduce_flashes": false, "text_scale": 100})"};
    for (const char* text : damaged)
    {
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before Load reads it.
        std::ofstream(file, std::ios::trunc) << text;
        test::LogCapture log;
        // Starts from the chosen values, so ending equal to the defaults proves that a failed Load
        // resets the object and does not just leave it alone.
        PlayerSettings s = chosen;
        EXPECT_FALSE(s.Load(dir.Path()));
        EXPECT_EQ(s, PlayerSettings{}) << text;
        EXPECT_EQ(log.Lines().size(), 1u) << text;
    }
    // Out-of-range text scale is refused too.
    nlohmann::json j = chosen.ToJson();
    // The rest of the file is valid, so the refusal can come from the scale alone.
    j["text_scale"] = 300;
    std::ofstream(file, std::ios::trunc) << j.dump();
    PlayerSettings s;
    EXPECT_FALSE(s.Load(dir.Path()));
    // A frame rate other than the two choices is refused; a file from before the choice keeps
    // the rest of what it says and gets the default.
    j = chosen.ToJson();
    j["frame_rate"] = 60;
    std::ofstream(file, std::ios::trunc) << j.dump();
    EXPECT_FALSE(s.Load(dir.Path()));
    j.erase("frame_rate");
    std::ofstream(file, std::ios::trunc) << j.dump();
    // The chosen settings had presentEveryRefresh off, so true has to come from the default, while
    // reduceShake on has to come from the file. A missing frame rate is accepted where an unknown
    // one is not.
    ASSERT_TRUE(s.Load(dir.Path()));
    EXPECT_TRUE(s.presentEveryRefresh);
    EXPECT_TRUE(s.reduceShake);

    // No file: the defaults, quietly.
    std::filesystem::remove(file);
    test::LogCapture quiet;
    // A missing file gives false just as a damaged one does; the difference is that nothing is
    // logged. The object still held the values loaded above, so the comparison shows that they
    // were reset.
    EXPECT_FALSE(s.Load(dir.Path()));
    EXPECT_EQ(s, PlayerSettings{});
    EXPECT_TRUE(quiet.Lines().empty());
}

TEST(PlayerSettings, TextScalesCycleThroughTheThreeSizes)
{
    PlayerSettings s;
    int seen[4] = {};
    // The size is read before it is cycled, so the first entry is the default and the fourth shows
    // the wrap from 150 back to 100.
    for (int& v : seen)
    {
        v = s.textScalePercent;
        s.CycleTextScale();
    }
    EXPECT_EQ(seen[0], 100);
    EXPECT_EQ(seen[1], 125);
    EXPECT_EQ(seen[2], 150);
    EXPECT_EQ(seen[3], 100);
}
} // namespace
