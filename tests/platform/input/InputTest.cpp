#include "platform/input/Input.h"

#include <gtest/gtest.h>

namespace
{
// Every frame the game reads its buttons by slot; a slot that drifted from its name would
// hand one button's presses to another.
TEST(Input, EachKnownButtonReadsTheSameBySlotAsByName)
{
    gm::Input input;
    for (std::size_t pressed = 0; pressed < gm::Input::kKnownButtons.size(); ++pressed)
    {
        const std::string_view name = gm::Input::kKnownButtons[pressed];
        auto expectSame = [&](const char* when)
        {
            for (std::size_t i = 0; i < gm::Input::kKnownButtons.size(); ++i)
            {
                const std::string_view other = gm::Input::kKnownButtons[i];
                const int slot = static_cast<int>(i);
                EXPECT_EQ(input.GetButtonAt(slot), input.GetButton(other))
                    << name << " " << when << " " << other;
                EXPECT_EQ(input.GetButtonDownAt(slot), input.GetButtonDown(other)) << name << " " << when;
                EXPECT_EQ(input.GetButtonUpAt(slot), input.GetButtonUp(other)) << name << " " << when;
                EXPECT_EQ(input.GetButton(other), i == pressed && std::string_view(when) != "released");
            }
        };
        input.BeginFrame(0);
        input.PressButton(name);
        expectSame("pressed");
        input.BeginFrame(1);
        expectSame("held");
        input.ReleaseButton(name);
        expectSame("released");
    }
    // Buttons the game does not know take the slots after them and move none, even a name of
    // the same length and first letter as a known one, or no name at all; when the slots run
    // out a new name is refused and lights nothing.
    input.BeginFrame(2);
    for (std::string_view extra : {"Lift", ""})
    {
        input.PressButton(extra);
        EXPECT_TRUE(input.GetButton(extra)) << extra;
    }
    input.PressButton("UiSubmiT");
    EXPECT_FALSE(input.GetButton("UiSubmiT"));
    for (std::size_t i = 0; i < gm::Input::kKnownButtons.size(); ++i)
        EXPECT_FALSE(input.GetButtonAt(static_cast<int>(i)) || input.GetButton(gm::Input::kKnownButtons[i]))
            << gm::Input::kKnownButtons[i];
    input.ReleaseButton("Lift");
    EXPECT_FALSE(input.GetButton("Lift"));
    EXPECT_TRUE(input.GetButton(""));
    static_assert(gm::Input::KnownSlot("Pause") == 0 && gm::Input::KnownSlot("UiCancel") == 13);
}
} // namespace
