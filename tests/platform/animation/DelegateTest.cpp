#include "platform/animation/Delegate.h"

#include <gtest/gtest.h>
#include <string>

using gm::Delegate;

namespace
{
TEST(DelegateTest, RemoveAndClearOutsideACallDropCallbacksAndLaterAddsStillRun)
{
    Delegate<int> d;
    std::string log;
    for (int round = 0; round < 50; ++round) // a pooled entry's life, over and over
    {
        log.clear();
        const int a = d.Add([&](int v) { log += "a" + std::to_string(v); });
        d.Add([&](int v) { log += "b" + std::to_string(v); });
        d.Remove(a);
        d.Invoke(round);
        EXPECT_EQ(log, "b" + std::to_string(round));
        d.Clear();
        EXPECT_TRUE(d.Empty());
        d.Invoke(round);
        EXPECT_EQ(log, "b" + std::to_string(round)) << "nothing left to call";
    }
}

TEST(DelegateTest, ChangesDuringACallTakeEffectAsBefore)
{
    Delegate<> d;
    std::string log;
    int second = 0;
    d.Add(
        [&]
        {
            log += "1";
            d.Remove(second);           // later in this call: not called
            d.Add([&] { log += "n"; }); // added now: first called on the next invoke
        });
    second = d.Add([&] { log += "2"; });
    d.Add(
        [&]
        {
            log += "3";
            d.Clear(); // the rest of this call is skipped
        });
    d.Add([&] { log += "4"; });
    d.Invoke();
    EXPECT_EQ(log, "13");
    EXPECT_TRUE(d.Empty());
    d.Add([&] { log += "x"; });
    d.Invoke();
    EXPECT_EQ(log, "13x");
}
} // namespace
