/*
 * Steps the engine frame by frame to check scene loading and the lifetimes of pooled objects. The
 * load tests register a scene builder under a name, request the load and look at the outcome after
 * stepping frames. The pool tests switch an object off and on, because a Poolable takes its size
 * and starts its lifetime at switch-on.
 */
#include "platform/core/GameObject.h"
#include "platform/pool/Poolable.h"
#include "support/EngineFixture.h"

namespace
{
TEST_F(EngineTest, BackgroundLoadHoldsAtNinetyPercentUntilLetIn)
{
    int builds = 0;
    engine.Scenes().Register("Menu", [&](gm::Scene&) { ++builds; });
    gm::SceneLoad* load = engine.Scenes().LoadSceneAsync("Menu");
    ASSERT_NE(load, nullptr);
    // Must be cleared before the first frame is stepped, or the load could finish inside the loop.
    load->allowSceneActivation = false;
    float last = load->progress;
    for (int i = 0; i < 10; ++i)
    {
        Frames(1);
        EXPECT_GE(load->progress, last);
        EXPECT_LE(load->progress, 0.9f);
        last = load->progress;
    }
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_EQ(builds, 0);
    load->allowSceneActivation = true;
    Frames(1);
    // The load object is still read after the frame that completes it, so it has to outlive its
    // own completion.
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(engine.ActiveScene().Name(), "Menu");
    EXPECT_EQ(engine.Scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_FALSE(engine.Scenes().LoadScene("Nowhere"));
}

TEST_F(EngineTest, PersistentObjectsSurviveALoad)
{
    engine.Scenes().Register("Next", [](gm::Scene&) {});
    gm::GameObject& keep = scene().CreateObject("keep");
    gm::GameObject& drop = scene().CreateObject("drop");
    engine.DontDestroyOnLoad(keep);
    // Handles can still be tested once their object is gone, where the plain reference to drop
    // would dangle.
    gm::Handle<gm::GameObject> k(keep), d(drop);
    engine.Scenes().LoadScene("Next");
    Frames(1);
    EXPECT_TRUE(k);
    EXPECT_FALSE(d);
}

TEST_F(EngineTest, PoolableSizeIsTwiceTheBoundsTakenWhenSwitchedOnAndReleaseSwitchesOff)
{
    struct Box : gm::Component
    {
        gm::Vec3 half{1.0f, 2.0f, 0.0f};
        bool GetWorldBounds(gm::Bounds& out) const override
        {
            out = gm::Bounds{GetTransform().Position(), half};
            return true;
        }
    };
    gm::GameObject& o = scene().CreateObject("o");
    // Added before the Poolable, which measures the bounds as it is switched on: half extents (1,
    // 2, 0) give size (2, 4, 0).
    auto& box = o.AddComponent<Box>();
    auto& pool = o.AddConfigured<gm::Poolable>([](gm::Poolable& p) { p.LifeTime = 0.5f; });
    EXPECT_EQ(pool.Size(), gm::Vec3(2.0f, 4.0f, 0.0f));
    box.half = gm::Vec3(3.0f);
    EXPECT_EQ(pool.Size(), gm::Vec3(2.0f, 4.0f, 0.0f)); // measured when switched on only
    Frames(16);                                         // 0.53 s: the lifetime is over
    EXPECT_FALSE(o.ActiveSelf());
    o.SetActive(true);
    EXPECT_EQ(pool.Size(), gm::Vec3(6.0f));
    pool.Release();
    EXPECT_FALSE(o.ActiveSelf());
}

// A pooled object switched on without a lifetime stays on; given one before it is next switched
// on, it goes when that lifetime is over, however many times it went round without one.
TEST_F(EngineTest, APooledObjectGivenALifetimeLaterStillReleasesItself)
{
    gm::GameObject& o = scene().CreateObject("o");
    auto& pool = o.AddComponent<gm::Poolable>();
    for (int round = 0; round < 2; ++round)
    {
        Frames(16);
        EXPECT_TRUE(o.ActiveSelf()) << round;
        o.SetActive(false);
        o.SetActive(true);
    }
    pool.LifeTime = 0.5f;
    Frames(16); // set while on: it counts from the next switch on
    EXPECT_TRUE(o.ActiveSelf());
    o.SetActive(false);
    o.SetActive(true);
    // At 1/30 s a frame this is 0.47 s, just short of the lifetime.
    Frames(14);
    EXPECT_TRUE(o.ActiveSelf());
    Frames(2); // 0.53 s
    EXPECT_FALSE(o.ActiveSelf());
    pool.LifeTime = 0.0f;
    o.SetActive(true);
    // About 1.07 s, twice the old lifetime, so a leftover countdown would show.
    Frames(32);
    EXPECT_TRUE(o.ActiveSelf());
}
} // namespace
