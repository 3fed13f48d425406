// Aiming with the aim keys: a made-up finger dragged on the right half of the screen.
#include "platform/input/VirtualAimFinger.h"

#include "platform/input/Input.h"

#include <gtest/gtest.h>

using namespace gm;

namespace
{
const Touch* Finger(const Input& in)
{
    for (const Touch& t : in.Touches())
        if (t.fingerId == VirtualAimFinger::kFingerId)
            return &t;
    return nullptr;
}

TEST(VirtualAimFinger, TheAimKeysDragAFingerOnTheRightHalfAndLetGo)
{
    Input in;
    in.SetScreenSize(1200, 900);
    VirtualAimFinger finger;
    const float dt = 0.1f;

    in.PressButton("AimUp");
    finger.Step(in, VirtualAimFinger::KeyAxis(in), dt);
    const Touch* t = Finger(in);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(t->position.x, 900.0f);
    EXPECT_FLOAT_EQ(t->position.y, 450.0f);

    in.BeginFrame(1);
    finger.Step(in, VirtualAimFinger::KeyAxis(in), dt);
    t = Finger(in);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->phase, TouchPhase::Moved);
    // A whole screen's height in 1.5 s: 60 px in a tenth of a second.
    EXPECT_NEAR(t->position.y, 510.0f, 0.01f);
    EXPECT_NEAR(t->deltaPosition.y, 60.0f, 0.01f);

    // Both keys cancel out: the finger is let go.
    in.PressButton("AimDown");
    EXPECT_EQ(VirtualAimFinger::KeyAxis(in), 0.0f);
    finger.Step(in, VirtualAimFinger::KeyAxis(in), dt);
    EXPECT_EQ(Finger(in)->phase, TouchPhase::Ended);
    in.BeginFrame(2);
    EXPECT_FALSE(Finger(in));

    // Aim down alone drags downward, never below the screen.
    in.ReleaseButton("AimUp");
    finger.Step(in, VirtualAimFinger::KeyAxis(in), dt);
    for (int i = 0; i < 40; ++i)
    {
        in.BeginFrame(3 + static_cast<uint64_t>(i));
        finger.Step(in, VirtualAimFinger::KeyAxis(in), dt);
    }
    ASSERT_TRUE(Finger(in));
    EXPECT_FLOAT_EQ(Finger(in)->position.y, 0.0f);
}
} // namespace
