/*
 * Feeds short scripts to the parser and checks both outcomes: a refusal with a message that names
 * the line, or a list of events that an Input plays back. Playback goes through BeginFrame, which
 * is called with rising frame numbers and applies the events due in each. The screen size is set
 * before the first frame because the touch coordinates in a script are fractions of it.
 */
#include "platform/input/InputScript.h"

#include <gtest/gtest.h>
#include <sstream>

namespace
{
using gm::InputScript;
using gm::TouchPhase;

// The stream is gone once this returns, so the script has to hold its events itself.
std::optional<InputScript> Parse(const std::string& text, std::string& error)
{
    std::istringstream in(text);
    return InputScript::Parse(in, error);
}

TEST(InputScript, BadLinesAreRefusedWithTheirLineNumber)
{
    struct Case
    {
        const char* script;
        const char* error;
    } cases[] = {
        {"10 down Left\n\nx down Left\n", "line 3:"},
        {"# a comment\n5 down Jump\n", "line 2: \"down\" takes one button name"},
        {"5 touch-down 1 0.5\n", "line 1: \"touch-down\" takes ID X Y"},
        {"5 touch-move 1 1.5 0.5\n", "line 1: \"touch-move\" takes ID X Y"},
        {"5 touch-up\n", "line 1: \"touch-up\" takes one touch ID"},
        {"5 press Left\n", "line 1: unknown event \"press\""},
        {"-1 down Left\n", "line 1:"},
        {"5 down Left extra\n", "line 1:"},
    };
    // Blank lines and comments count as lines, so an error after them still gives the number seen
    // in an editor.
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_FALSE(Parse(c.script, error)) << c.script;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(InputScript, ReplaysButtonsAndTouchesAtTheirFrames)
{
    std::string error;
    // Frame 3 is written before frame 2 on purpose: events take effect by frame number, not by
    // their order in the text.
    auto script = Parse("# lift, then drag the aim\n"
                        "  \n"
                        "3 touch-down 4 0.75 0.25\n"
                        "2 down Left\n"
                        "4 touch-move 4 0.75 0.5\n"
                        "6 up Left\n"
                        "6 touch-up 4\n",
                        error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->Events().size(), 5u);

    gm::Input input;
    input.SetScreenSize(2000, 1000);
    input.SetBackend(&*script);
    input.BeginFrame(1);
    EXPECT_FALSE(input.GetButton("Left"));
    input.BeginFrame(2);
    EXPECT_TRUE(input.GetButtonDown("Left"));
    input.BeginFrame(3);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 4);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, gm::Vec2(1500.0f, 250.0f));
    input.BeginFrame(4);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).position, gm::Vec2(1500.0f, 500.0f));
    // y goes from 0.25 to 0.5 of 1000 pixels, 250 to 500, so the delta is 250.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, gm::Vec2(0.0f, 250.0f));
    input.BeginFrame(5);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_TRUE(input.GetButton("Left"));
    input.BeginFrame(6);
    EXPECT_TRUE(input.GetButtonUp("Left"));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.BeginFrame(7);
    EXPECT_EQ(input.TouchCount(), 0);
}
} // namespace
