#include "run/CameraBehavior.h"

#include "RunFixture.h"
#include "platform/files/PlayerSettings.h"
#include "platform/render/Camera.h"

namespace
{
using gm::Vec2;
using gm::Vec3;

// A runner camera with the default zoom sizes (3 to 5) over a run whose death box reaches
// y = 10, following a hero at the origin.
class CameraBehaviorTest : public RunTest
{
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        MakeLevel(0, "");
        level->DeathBounds = gm::Bounds{Vec3(0.0f), Vec3(20.0f, 10.0f, 10.0f)};
        gm::GameObject& object = scene().CreateObject("MainCamera");
        object.SetTag("MainCamera");
        camera = &object.AddComponent<gm::Camera>();
        behavior = &object.AddConfigured<gm::CameraBehavior>(
            [](gm::CameraBehavior& c)
            {
                // The bounds lie far outside the positions used here, so they do not limit the
                // camera.
                c.BottomLeftBounds = Vec2(-100.0f);
                c.TopRightBounds = Vec2(100.0f, 700.0f);
                // Both ends of the zoom share one offset, so the follow target does not shift as
                // the zoom changes: it is 1 above the hero, at z -10.
                c.MinimumZoom = Vec3(0.0f, 1.0f, -10.0f);
                c.MaximumZoom = Vec3(0.0f, 1.0f, -10.0f);
            });
        Frames(1);
        Hero()->GetTransform().SetPosition(Vec3(0.0f));
    }
    Vec3 Position() const { return behavior->GetTransform().Position(); }

    gm::Camera* camera = nullptr;
    gm::CameraBehavior* behavior = nullptr;
};

// The size is 3 + 2 * the larger of two fractions, speed and height. Speed 10 gives 0.2 and a hero
// at y = 0 gives 0.5, so the size is 3 + 2 * 0.5 = 4; at speed 40 the 0.8 wins and gives 4.6.
TEST_F(CameraBehaviorTest, ZoomsOutWithSpeedOrHeight)
{
    struct Case
    {
        float speed, heroY, size;
    } cases[] = {
        {10.0f, 0.0f, 4.0f},   // max(0.2, 0.5)
        {40.0f, 0.0f, 4.6f},   // max(0.8, 0.5)
        {50.0f, -10.0f, 5.0f}, // at the maximum speed, whatever the height
        {0.0f, 10.0f, 5.0f},   // at the top of the death box
        {0.0f, 30.0f, 5.0f},   // capped at 1
    };
    for (const Case& c : cases)
    {
        level->Speed = c.speed;
        // Without acceleration the speed is still the case's value when the camera reads it.
        level->SpeedAcceleration = 0.0f;
        Hero()->GetTransform().SetPosition(Vec3(0.0f, c.heroY, 0.0f));
        Frames(1);
        EXPECT_NEAR(camera->OrthographicSize, c.size, 1e-4) << c.speed << " " << c.heroY;
    }
}

TEST_F(CameraBehaviorTest, FollowsOnlyTheChosenAxesAtItsSpeed)
{
    behavior->CameraSpeed = 3.0f; // 0.1 of the way each frame
    Hero()->GetTransform().SetPosition(Vec3(7.0f, 2.0f, 0.0f));
    const Vec3 before = Position();
    Frames(1);
    const Vec3 target(0.0f, 3.0f, -10.0f); // x not followed; y + the zoom offset
    EXPECT_NEAR(Position().x, before.x + (target.x - before.x) * 0.1f, 1e-4);
    EXPECT_NEAR(Position().y, before.y + (target.y - before.y) * 0.1f, 1e-4);
    // A tenth of the gap is closed per frame, so 0.9 to the power of 200 of it remains, far below
    // the tolerance.
    Frames(200);
    EXPECT_NEAR(Position().y, 3.0f, 1e-3);
    EXPECT_NEAR(Position().x, 0.0f, 1e-3);
}

TEST_F(CameraBehaviorTest, AShakeNeverMovesTheCameraForGood)
{
    behavior->CameraSpeed = 0.0f; // the camera would never come back by itself
    Frames(2);
    const Vec3 rest = Position();
    // The second component is the duration, 0.5 s, and the third the decay per second.
    behavior->Shake(Vec3(1.5f, 0.5f, 1.0f));
    Frames(1);
    EXPECT_GT(glm::length(Position() - rest), 0.0f);
    EXPECT_EQ(behavior->UnshakenPosition(), rest);
    Frames(15); // 0.5 s of duration at a decay of 1 per second
    EXPECT_LE(behavior->ShakeDuration(), 0.0f);
    // The shake has run out by now, and one more frame lets the camera settle on its resting
    // position.
    Frames(1);
    EXPECT_EQ(Position(), rest);
}

TEST_F(CameraBehaviorTest, WhilePausedTheCameraNeitherMovesNorShakes)
{
    behavior->CameraSpeed = 3.0f;
    behavior->Shake(Vec3(1.0f, 0.5f, 1.0f));
    Frames(3);
    const float left = behavior->ShakeDuration();
    const Vec3 at = Position();
    game->Pause();
    // The hero moves during the pause, so a camera that went on following would be caught.
    Hero()->GetTransform().SetPosition(Vec3(0.0f, 5.0f, 0.0f));
    Frames(10);
    EXPECT_EQ(Position(), at);
    EXPECT_EQ(behavior->ShakeDuration(), left);
    game->UnPause();
    Frames(1);
    EXPECT_LT(behavior->ShakeDuration(), left);
    EXPECT_GT(behavior->ShakeDuration(), 0.0f);
}
TEST_F(CameraBehaviorTest, WithReducedShakeAShakeLeavesTheCameraStill)
{
    behavior->CameraSpeed = 0.0f;
    Frames(2);
    const Vec3 rest = Position();
    // The setting is on only during the call, so the still frames below show that it is read when
    // the shake is requested. It is shared state and is switched back at once.
    gm::PlayerSettings::Current().reduceShake = true;
    behavior->Shake(Vec3(1.5f, 0.5f, 1.0f));
    gm::PlayerSettings::Current().reduceShake = false;
    for (int i = 0; i < 10; ++i)
    {
        Frames(1);
        // Checked on each frame, because a shake that had played and ended would also finish at
        // rest.
        EXPECT_EQ(Position(), rest);
    }
}
} // namespace

namespace
{
// Bounds that bite: a camera 6 high and 10.667 wide (size 3 at 16:9) in a level from
// (-20, -8) to (20, 60). Its centre keeps half a view inside the sides and the bottom; the
// top limit is a sixth of (top − half the height), 9.5. z is never clamped.
TEST_F(CameraBehaviorTest, TheCentreKeepsInsideTheLevelBoundsOnlyWhenAskedTo)
{
    struct Case
    {
        Vec3 hero;
        bool withinBounds;
        Vec3 camera;
    } cases[] = {
        {{0.0f, 0.0f, 0.0f}, true, {0.0f, 1.0f, -10.0f}},        // inside: the hero + the offset
        {{30.0f, 0.0f, 0.0f}, true, {14.6667f, 1.0f, -10.0f}},   // right: 20 − 5.333
        {{-30.0f, 4.0f, 0.0f}, true, {-14.6667f, 5.0f, -10.0f}}, // left
        {{5.0f, -20.0f, 0.0f}, true, {5.0f, -5.0f, -10.0f}},     // bottom: −8 + 3
        {{0.0f, 20.0f, 0.0f}, true, {0.0f, 9.5f, -10.0f}},       // top: (60 − 3) / 6
        {{30.0f, 20.0f, 0.0f}, false, {30.0f, 21.0f, -10.0f}},   // unclamped
    };
    level->DeathBounds.extents = Vec3(100.0f); // the hero lives wherever the cases put it
    behavior->FollowsPlayerX = true;
    behavior->CameraSpeed = 30.0f; // all the way in one frame
    behavior->MinimumZoomOrthographic = behavior->MaximumZoomOrthographic = 3.0f;
    behavior->BottomLeftBounds = Vec2(-20.0f, -8.0f);
    behavior->TopRightBounds = Vec2(20.0f, 60.0f);
    for (const Case& c : cases)
    {
        behavior->CameraCanOnlyMoveWithinBounds = c.withinBounds;
        Hero()->GetTransform().SetPosition(c.hero);
        Frames(1);
        EXPECT_NEAR(Position().x, c.camera.x, 1e-3) << c.hero.x << ", " << c.hero.y;
        EXPECT_NEAR(Position().y, c.camera.y, 1e-3) << c.hero.x << ", " << c.hero.y;
        EXPECT_EQ(Position().z, c.camera.z);
    }
}
} // namespace
