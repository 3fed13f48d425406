#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using gm::GameObject;

namespace
{
class Runner : public gm::Component
{
public:
    std::vector<int> steps;

    gm::Routine Waits(std::vector<float> waits)
    {
        for (std::size_t i = 0; i < waits.size(); ++i)
        {
            steps.push_back(static_cast<int>(GetTime().FrameCount()));
            if (waits[i] < 0)
                co_await gm::NextFrame();
            else
                co_await gm::WaitForSeconds(waits[i]);
        }
        steps.push_back(static_cast<int>(GetTime().FrameCount()));
    }

    gm::Routine Child()
    {
        steps.push_back(100 + static_cast<int>(GetTime().FrameCount()));
        co_await gm::WaitForSeconds(0.1f);
        steps.push_back(100 + static_cast<int>(GetTime().FrameCount()));
    }

    gm::Routine Parent()
    {
        co_await Child();
        steps.push_back(200 + static_cast<int>(GetTime().FrameCount()));
    }

    // The same waits of unscaled frame time, once counted by the routine itself and once by
    // the scheduler; each notes the frame at which each wait ended.
    std::vector<int> counted, scheduled;
    gm::Routine CountsItself(std::vector<float> spans)
    {
        for (float span : spans)
        {
            for (float played = 0.0f; played < span; played += GetTime().UnscaledDeltaTime())
                co_await gm::NextFrame();
            counted.push_back(static_cast<int>(GetTime().FrameCount()));
        }
    }
    gm::Routine LeavesCountingToTheScheduler(std::vector<float> spans)
    {
        for (float span : spans)
        {
            if (0.0f < span)
                co_await gm::WaitForUnscaledFrames(span);
            scheduled.push_back(static_cast<int>(GetTime().FrameCount()));
        }
    }

    // Each routine notes its start (+) and end (-), so the order of hand-offs shows.
    std::vector<std::string> order;
    gm::Routine Leaf(std::string name, bool waits)
    {
        order.push_back(name + "+");
        if (waits)
            co_await gm::NextFrame();
        order.push_back(name + "-");
    }
    gm::Routine Middle()
    {
        co_await Leaf("a", false);
        co_await Leaf("b", true);
        order.push_back("m");
    }
    gm::Routine Top()
    {
        order.push_back("t+");
        co_await Middle();
        co_await Leaf("c", false);
        order.push_back("t-");
    }
};

class RoutineTest : public EngineTest
{
protected:
    Runner& runner = scene().CreateObject("r").AddComponent<Runner>();
};

// At 0.1 s per frame; frame numbers at which each step of the routine runs.
struct WaitCase
{
    const char* name;
    std::vector<float> waits;
    std::vector<int> frames;
};

TEST_F(RoutineTest, WaitSemantics)
{
    const WaitCase cases[] = {
        {"runs at once to the first wait", {}, {0}},
        {"a wait of 0 resumes next frame", {0.0f}, {0, 1}},
        {"next frame", {-1, -1}, {0, 1, 2}},
        {"resumes on the first frame at or after the time", {0.25f}, {0, 3}},
        {"exact multiple of the frame", {0.2f}, {0, 2}},
        {"at most one step per frame", {0.01f, 0.01f, 0.01f}, {0, 1, 2, 3}},
    };
    for (const auto& c : cases)
    {
        runner.steps.clear();
        const int base = static_cast<int>(engine.GetTime().FrameCount());
        runner.StartRoutine(runner.Waits(c.waits));
        Frames(6, 0.1f);
        std::vector<int> rel;
        for (int f : runner.steps)
            rel.push_back(f - base);
        EXPECT_EQ(rel, c.frames) << c.name;
    }
}

// The scheduler's count must end a wait on the very frame the routine's own float loop would,
// whatever the frame times, the time scale, or how many waits came before it.
TEST_F(RoutineTest, WaitForUnscaledFramesEndsWhereTheRoutinesOwnCountWould)
{
    const std::vector<float> spans = {0.3f, 0.0f, 1.0f / 30.0f, 0.1f, 0.25f, 2.0f, 0.7f, 0.05f, 1.3f};
    // Frame times that do not add up evenly in floats, some at time scale 0.
    const float deltas[] = {0.1f, 1.0f / 30.0f, 1.0f / 60.0f, 0.05f, 0.0167f, 0.1f, 0.02f, 0.0f};
    for (std::size_t start = 0; start < std::size(deltas); ++start)
    {
        runner.counted.clear();
        runner.scheduled.clear();
        runner.StartRoutine(runner.CountsItself(spans));
        runner.StartRoutine(runner.LeavesCountingToTheScheduler(spans));
        for (int frame = 0; frame < 400; ++frame)
        {
            const std::size_t i = (start + static_cast<std::size_t>(frame) * 3) % std::size(deltas);
            engine.GetTime().SetTimeScale(frame % 7 == 3 ? 0.0f : 1.0f);
            engine.Step(deltas[i]);
        }
        engine.GetTime().SetTimeScale(1.0f);
        ASSERT_EQ(runner.counted.size(), spans.size()) << "start " << start;
        EXPECT_EQ(runner.scheduled, runner.counted) << "start " << start;
    }
}

TEST_F(RoutineTest, StopByHandleAndSwitchOffEndRoutines)
{
    auto h = runner.StartRoutine(runner.Waits({0.1f, 0.1f, 0.1f}));
    EXPECT_TRUE(runner.IsRoutineRunning(h));
    Frames(1, 0.1f);
    runner.StopRoutine(h);
    EXPECT_FALSE(runner.IsRoutineRunning(h));
    Frames(5, 0.1f);
    EXPECT_EQ(runner.steps.size(), 2u);

    runner.steps.clear();
    auto h2 = runner.StartRoutine(runner.Waits({0.1f, 0.1f}));
    runner.GetGameObject().SetActive(false);
    EXPECT_FALSE(runner.IsRoutineRunning(h2));
    runner.GetGameObject().SetActive(true);
    Frames(5, 0.1f);
    EXPECT_EQ(runner.steps.size(), 1u);

    // Starting on a switched-off object starts nothing.
    runner.GetGameObject().SetActive(false);
    EXPECT_FALSE(runner.StartRoutine(runner.Waits({0.1f})));
    EXPECT_EQ(runner.steps.size(), 1u);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsTimedWaitsButNotNextFrame)
{
    runner.StartRoutine(runner.Waits({0.1f}));
    engine.GetTime().SetTimeScale(0.0f);
    Frames(10, 0.1f);
    EXPECT_EQ(runner.steps.size(), 1u);
    engine.GetTime().SetTimeScale(1.0f);
    Frames(1, 0.1f);
    EXPECT_EQ(runner.steps.size(), 2u);

    runner.steps.clear();
    engine.GetTime().SetTimeScale(0.0f);
    runner.StartRoutine(runner.Waits({-1}));
    Frames(1, 0.1f);
    EXPECT_EQ(runner.steps.size(), 2u);
}

TEST_F(RoutineTest, AwaitedRoutineRunsInsideItsParent)
{
    runner.StartRoutine(runner.Parent());
    Frames(3, 0.1f);
    EXPECT_EQ(runner.steps, (std::vector<int>{100, 101, 201}));
}

// Control passes between awaiting and awaited routines within one step, at any depth: a routine
// that never waits hands straight back to its caller, and one caller awaits several in turn.
TEST_F(RoutineTest, NestedRoutinesHandOffWithinTheStep)
{
    const gm::RoutineHandle handle = runner.StartRoutine(runner.Top());
    EXPECT_EQ(runner.order, (std::vector<std::string>{"t+", "a+", "a-", "b+"}));
    EXPECT_TRUE(runner.IsRoutineRunning(handle));
    Frames(1, 0.1f);
    EXPECT_EQ(runner.order, (std::vector<std::string>{"t+", "a+", "a-", "b+", "b-", "m", "c+", "c-", "t-"}));
    EXPECT_FALSE(runner.IsRoutineRunning(handle));
}

TEST_F(RoutineTest, DestroyedOwnerEndsItsRoutines)
{
    runner.StartRoutine(runner.Waits({0.1f, 0.1f}));
    EXPECT_EQ(engine.Routines().Count(), 1u);
    scene().Destroy(runner.GetGameObject());
    Frames(1, 0.05f);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, SwitchingOneOwnerOffLeavesTheOthersRoutinesRunning)
{
    Runner& other = scene().CreateObject("other").AddComponent<Runner>();
    const gm::RoutineHandle mine[] = {runner.StartRoutine(runner.Waits({0.1f, 0.1f})),
                                      runner.StartRoutine(runner.Waits({-1, -1}))};
    const gm::RoutineHandle theirs[] = {other.StartRoutine(other.Waits({0.1f, 0.1f})),
                                        other.StartRoutine(other.Waits({-1, -1}))};
    // Started after the others: a search for the owner's routines must not stop at the newest.
    const gm::RoutineHandle late = runner.StartRoutine(runner.Waits({0.1f}));
    runner.GetGameObject().SetActive(false);
    for (const gm::RoutineHandle h : {mine[0], mine[1], late})
        EXPECT_FALSE(runner.IsRoutineRunning(h));
    for (const gm::RoutineHandle h : theirs)
        EXPECT_TRUE(other.IsRoutineRunning(h));
    EXPECT_EQ(engine.Routines().Count(), 2u);

    Frames(3, 0.1f);
    EXPECT_EQ(runner.steps, (std::vector<int>{0, 0, 0})) << "no stopped routine resumed";
    EXPECT_EQ(other.steps, (std::vector<int>{0, 0, 1, 1, 2, 2}));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

// A routine started while its component is being destroyed would resume on a dead component.
class StartsOnDestroy : public Runner
{
public:
    void OnDestroy() override { StartRoutine(Waits({-1, -1})); }
};

TEST_F(RoutineTest, ARoutineStartedByTheDestroyedHookEndsWithItsComponent)
{
    for (const bool wholeObject : {true, false})
    {
        SCOPED_TRACE(wholeObject ? "object destroyed" : "component destroyed");
        GameObject& object = scene().CreateObject("dying");
        auto& dying = object.AddComponent<StartsOnDestroy>();
        if (wholeObject)
            scene().Destroy(object);
        else
            scene().Destroy(dying);
        Frames(3, 0.1f);
        EXPECT_EQ(engine.Routines().Count(), 0u);
    }
}
} // namespace
