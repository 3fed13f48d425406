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
    // A button the game does not know takes a slot after them and moves none.
    input.PressButton("Extra");
    EXPECT_FALSE(input.GetButtonAt(gm::Input::KnownSlot("Pause")));
    EXPECT_TRUE(input.GetButton("Extra"));
    static_assert(gm::Input::KnownSlot("Pause") == 0 && gm::Input::KnownSlot("UiCancel") == 13);
}
} // namespace
