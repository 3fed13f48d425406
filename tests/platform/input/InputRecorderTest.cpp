// A recording, read back as a script, must rebuild the input the game saw frame by frame:
// the same edges, touches in the same order with the same pixels, the same mouse.
#include "platform/input/InputRecorder.h"

#include "platform/input/InputScript.h"

#include <gtest/gtest.h>
#include <sstream>

namespace
{
using gm::Input;
using gm::Touch;
using gm::TouchPhase;
using gm::Vec2;

// Input the way the sources write it: edges in odd orders, touches changed in place.
class Source final : public gm::IInputBackend
{
public:
    // Frames 1, 2, 3 and 5 change something; the others fall to the default case, so the run has a
    // quiet frame in the middle and two at the end. The touch list is edited in place and still
    // holds what earlier frames put there.
    void Poll(Input& input, uint64_t frame) override
    {
        auto& touches = input.MutableTouches();
        switch (frame)
        {
        case 1:
            input.PressButton("Left");
            input.SetMousePosition(Vec2(640.0f, 400.0f));
            input.PressMouse(0);
            touches.push_back({7, Vec2(960.0f, 333.3333f), Vec2(0.0f), TouchPhase::Began});
            break;
        case 2:
            // Release and press again in one frame, and a tap that starts and ends here.
            input.ReleaseButton("Left");
            // Left is still held from frame 1, so it ends this frame held, with both an up and a
            // down edge. MainAction ends it released with both edges; comparing held states alone
            // would miss that tap.
            input.PressButton("Left");
            input.PressButton("MainAction");
            input.ReleaseButton("MainAction");
            input.ReleaseMouse(0);
            // The delta uses the old y, so it must be set before position.y is overwritten:
            // 123.45679 - 333.3333 is about -209.88. In the other order it would be zero.
            touches[0].deltaPosition = Vec2(0.0f, 123.45679f - touches[0].position.y);
            touches[0].position.y = 123.45679f;
            touches[0].phase = TouchPhase::Moved;
            touches.push_back({3, Vec2(17.1f, 799.9f), Vec2(0.0f), TouchPhase::Ended});
            break;
        case 3:
            // A touch that moves in its first frame.
            touches.push_back({4, Vec2(500.25f, 10.5f), Vec2(-20.0f, 0.5f), TouchPhase::Began});
            // A third of a pixel has no finite decimal form, so this position comes back equal
            // only if the recording keeps enough precision.
            input.SetMousePosition(Vec2(1.0f / 3.0f, 799.0f));
            input.TurnMouseWheel(-2);
            break;
        case 5:
            // The reverse of frame 2: Left enters held and ends released, again with both edges.
            input.ReleaseButton("Left");
            input.PressButton("Left");
            input.ReleaseButton("Left");
            touches[0].phase = TouchPhase::Ended;
            input.TurnMouseWheel(1);
            break;
        default:
            break;
        }
    }
};

void ExpectSame(const Input& a, const Input& b, uint64_t frame)
{
    SCOPED_TRACE("frame " + std::to_string(frame));
    for (std::string_view name : gm::InputScript::ButtonNames())
    {
        EXPECT_EQ(a.GetButton(name), b.GetButton(name)) << name;
        EXPECT_EQ(a.GetButtonDown(name), b.GetButtonDown(name)) << name;
        EXPECT_EQ(a.GetButtonUp(name), b.GetButtonUp(name)) << name;
    }
    EXPECT_EQ(a.MousePosition(), b.MousePosition());
    EXPECT_EQ(a.MouseWheel(), b.MouseWheel());
    for (int m = 0; m < Input::kMouseButtons; ++m)
    {
        EXPECT_EQ(a.GetMouseButton(m), b.GetMouseButton(m));
        EXPECT_EQ(a.GetMouseButtonDown(m), b.GetMouseButtonDown(m));
        EXPECT_EQ(a.GetMouseButtonUp(m), b.GetMouseButtonUp(m));
    }
    // Unequal counts return from this helper before the loop can index past the shorter list. Only
    // the helper ends; the caller still compares the later frames.
    ASSERT_EQ(a.TouchCount(), b.TouchCount());
    for (int i = 0; i < a.TouchCount(); ++i)
    {
        const Touch &x = a.GetTouch(i), &y = b.GetTouch(i);
        EXPECT_EQ(x.fingerId, y.fingerId);
        EXPECT_EQ(x.position, y.position) << x.fingerId;
        EXPECT_EQ(x.deltaPosition, y.deltaPosition) << x.fingerId;
        EXPECT_EQ(x.phase, y.phase) << x.fingerId;
    }
}

TEST(InputRecorder, ItsRecordingReplaysTheSameInputEveryFrame)
{
    constexpr uint64_t kFrames = 7;
    Source source;
    std::stringstream recording;
    // The recorder is handed both the stream and the source, which are declared before it and so
    // outlive it.
    gm::InputRecorder recorder(recording, &source);
    Input live;
    live.SetScreenSize(1280, 800);
    live.SetAssistBackend(&recorder);

    std::vector<Input> seen;
    for (uint64_t f = 1; f <= kFrames; ++f)
    {
        live.BeginFrame(f);
        // A copy is kept because the next BeginFrame changes live; edges and wheel notches last
        // for one frame only.
        seen.push_back(live);
    }
    EXPECT_EQ(recorder.FramesSeen(), kFrames);

    std::string error;
    auto script = gm::InputScript::Parse(recording, error);
    ASSERT_TRUE(script) << error << "\n" << recording.str();
    Input replayed;
    // Scripts give positions as fractions of the screen, so the replay needs the size used while
    // recording to get the same pixels.
    replayed.SetScreenSize(1280, 800);
    replayed.SetBackend(&*script);
    for (uint64_t f = 1; f <= kFrames; ++f)
    {
        replayed.BeginFrame(f);
        ExpectSame(seen[f - 1], replayed, f);
    }
    // Quiet frames write nothing.
    EXPECT_EQ(recording.str().find("\n4 "), std::string::npos) << recording.str();
}

TEST(InputRecorder, TheScriptFormatTakesTheMouse)
{
    std::string error;
    std::istringstream text("1 mouse-move 0.5 0.25\n1 mouse-down 0\n2 mouse-up 0\n");
    auto script = gm::InputScript::Parse(text, error);
    ASSERT_TRUE(script) << error;
    Input input;
    input.SetScreenSize(2000, 1000);
    input.SetBackend(&*script);
    input.BeginFrame(1);
    // Fractions of a 2000 by 1000 screen: 0.5 * 2000 = 1000 and 0.25 * 1000 = 250.
    EXPECT_EQ(input.MousePosition(), Vec2(1000.0f, 250.0f));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    input.BeginFrame(2);
    EXPECT_TRUE(input.GetMouseButtonUp(0));

    std::istringstream wheel("3 mouse-wheel -2\n");
    auto turned = gm::InputScript::Parse(wheel, error);
    ASSERT_TRUE(turned) << error;
    input.SetBackend(&*turned);
    input.BeginFrame(3);
    EXPECT_EQ(input.MouseWheel(), -2);
    input.BeginFrame(4);
    EXPECT_EQ(input.MouseWheel(), 0) << "a notch counts in its own frame only";

    for (const char* bad :
         {"1 mouse-down 3\n", "1 mouse-move 0.5\n", "1 mouse-up\n", "1 mouse-wheel\n", "1 mouse-wheel 0\n"})
    {
        std::istringstream in(bad);
        EXPECT_FALSE(gm::InputScript::Parse(in, error)) << bad;
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix: the line number, then the quoted event.
        EXPECT_EQ(error.rfind("line 1: \"mouse-", 0), 0u) << error;
    }
}
} // namespace
