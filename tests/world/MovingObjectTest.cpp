/*
 * Steps an engine and checks how far a moving object travels along its direction. The distance per
 * second is a tenth of its speed times the runner's speed, or a tenth of its speed alone when no
 * runner loop exists. Further tests cover the pause flags, the lock on the direction, the return
 * to the configured speed after a switch-off, and movement along the object's own axes.
 */
#include "world/MovingObject.h"

#include "WorldFixture.h"

using gm::MovingObject;
using gm::Vec3;

namespace
{
// Direction keeps its default of (-1, 0, 0), which is why the expected x values are negative.
MovingObject& MakeMover(gm::Scene& scene, float speed, bool ignorePause = false)
{
    return scene.CreateObject("Mover").AddConfigured<MovingObject>(
        [&](MovingObject& m)
        {
            m.Speed = speed;
            m.IgnorePause = ignorePause;
        });
}
} // namespace

TEST_F(WorldTest, MovingObjectScalesWithTheRunnerSpeed)
{
    struct Case
    {
        const char* name;
        float runnerSpeed; // 0: no runner loop
        float speed;
        float unitsPerSecond;
    };
    // Half pace works out as 5 / 10 * 8 = 4 units a second.
    for (const Case& c :
         {Case{"no runner loop", 0, 10, 1}, Case{"runner at 8", 8, 10, 8}, Case{"half pace", 8, 5, 4}})
    {
        SCOPED_TRACE(c.name);
        // A new engine for each case keeps one case's runner and mover out of the next.
        gm::Engine fresh(Config());
        if (c.runnerSpeed > 0)
        {
            gm::LevelManager* l = gm::LevelManager::Instance();
            // With equal start and top speeds and no acceleration, the runner's pace is constant
            // and the distance after one second equals it.
            l->InitialSpeed = l->MaximumSpeed = c.runnerSpeed;
            l->SpeedAcceleration = 0;
        }
        MovingObject& m = MakeMover(fresh.ActiveScene(), c.speed);
        // Thirty steps of 1/30 s make one second. Movement covers just the last step, so at 8
        // units a second it is about -0.267.
        for (int i = 0; i < 30; ++i)
            fresh.Step(1.0f / 30.0f);
        EXPECT_NEAR(m.GetTransform().Position().x, -c.unitsPerSecond, 1e-3f);
        EXPECT_NEAR(m.Movement().x, -c.unitsPerSecond / 30.0f, 1e-5f);
    }
}

TEST_F(WorldTest, PauseFlagsStopMovementUnlessIgnored)
{
    struct Case
    {
        const char* name;
        bool movingPaused, panelPaused, dyingPaused;
        bool plainMoves, ignoringMoves;
    };
    // MovingPaused stops both movers, while the other two flags stop only the one that does not
    // ignore pauses.
    const Case cases[] = {
        {"no flag", false, false, false, true, true},
        {"panel up (MovingPaused)", true, false, false, false, false},
        {"mini boss (MovingPanelPaused)", false, true, false, false, true},
        {"infection death (MovingPausedDying)", false, false, true, false, true},
        {"panel during death", true, false, true, false, false},
    };
    MakeRun(10);
    MovingObject& plain = MakeMover(scene(), 10);
    MovingObject& ignoring = MakeMover(scene(), 10, true);
    // The movers live through all the cases, so each case sets all three flags again and measures
    // from the position it starts at.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game->MovingPaused = c.movingPaused;
        game->MovingPanelPaused = c.panelPaused;
        game->MovingPausedDying = c.dyingPaused;
        const float plainX = plain.GetTransform().Position().x,
                    ignoringX = ignoring.GetTransform().Position().x;
        Frames(3);
        EXPECT_EQ(plain.GetTransform().Position().x != plainX, c.plainMoves);
        EXPECT_EQ(ignoring.GetTransform().Position().x != ignoringX, c.ignoringMoves);
    }
}

TEST_F(WorldTest, SetDirectionOnlyWhenTheSpawnerMayChangeIt)
{
    MovingObject& m = MakeMover(scene(), 10);
    // While the flag is off the call is dropped and the default direction remains.
    m.DirectionCanBeChangedBySpawner = false;
    m.SetDirection(Vec3(0, 1, 0));
    EXPECT_EQ(m.Direction, Vec3(-1, 0, 0));
    m.DirectionCanBeChangedBySpawner = true;
    m.SetDirection(Vec3(0, 1, 0));
    EXPECT_EQ(m.Direction, Vec3(0, 1, 0));
}

TEST_F(WorldTest, ReusedObjectStartsAgainAtItsConfiguredSpeed)
{
    MovingObject& m = scene().CreateObject("Mover").AddConfigured<MovingObject>(
        [](MovingObject& mo)
        {
            mo.Speed = 10;
            mo.Acceleration = 6;
        });
    // Acceleration adds to Speed itself: 10 + 6 * 1 s = 16.
    Seconds(1);
    EXPECT_NEAR(m.Speed, 16.0f, 1e-3f);
    m.Speed = 0; // an enemy that stopped, say
    // Switching on again restores the configured 10, neither the 16 reached nor the 0 written from
    // outside.
    m.GetGameObject().SetActive(false);
    m.GetGameObject().SetActive(true);
    EXPECT_EQ(m.Speed, 10.0f);
}

TEST_F(WorldTest, SelfSpaceMovesAlongTheObjectsAxes)
{
    MovingObject& m = scene().CreateObject("Mover").AddConfigured<MovingObject>(
        [](MovingObject& mo)
        {
            mo.Speed = 10;
            mo.Direction = Vec3(1, 0, 0);
            mo.MovementSpace = MovingObject::Space::Self;
        });
    // A quarter turn about z points the local x axis along world y, so one second at speed 10
    // without a runner gives one unit upwards.
    m.GetTransform().SetEulerAngles(Vec3(0, 0, 90));
    Seconds(1);
    EXPECT_NEAR(m.GetTransform().Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(m.GetTransform().Position().y, 1.0f, 1e-3f);
}
