// GetComponent remembers its last answers per object; these cases change what the answer must
// be right after it was given, in the same frame.
#include "platform/core/Component.h"
#include "support/EngineFixture.h"

namespace
{
struct Speaker
{
    virtual ~Speaker() = default;
    virtual int Voice() const = 0;
};

// The interface is the second base, so a Speaker* is not the component's own address.
struct Loud : gm::Component, Speaker
{
    explicit Loud(int voice = 0) : voice(voice) {}
    int Voice() const override { return voice; }
    int voice;
};

struct Plain : gm::Component
{
};

template <int N> struct Kind : gm::Component
{
};

class ComponentLookupTest : public EngineTest
{
};

TEST_F(ComponentLookupTest, AnAnswerOfNoneGivesWayToAComponentAddedAfterIt)
{
    auto& go = scene().CreateObject("a");
    EXPECT_EQ(go.GetComponent<Loud>(), nullptr);
    EXPECT_EQ(go.GetComponent<Speaker>(), nullptr);
    auto& loud = go.AddComponent<Loud>(3);
    EXPECT_EQ(go.GetComponent<Loud>(), &loud);
    Speaker* speaker = go.GetComponent<Speaker>();
    ASSERT_EQ(speaker, static_cast<Speaker*>(&loud));
    EXPECT_EQ(speaker->Voice(), 3);
}

// A component marked for destruction stops being an answer at once, whether it or its whole
// object was destroyed; the next one of the type takes its place.
TEST_F(ComponentLookupTest, AComponentMarkedForDestructionStopsBeingTheAnswerAtOnce)
{
    auto& go = scene().CreateObject("a");
    auto& first = go.AddComponent<Loud>(1);
    auto& second = go.AddComponent<Loud>(2);
    ASSERT_EQ(go.GetComponent<Speaker>()->Voice(), 1);
    ASSERT_EQ(first.GetComponent<Loud>(), &first);
    scene().Destroy(first);
    EXPECT_EQ(go.GetComponent<Loud>(), &second);
    EXPECT_EQ(go.GetComponent<Speaker>()->Voice(), 2);
    engine.Step(1.0f / 30.0f);
    EXPECT_EQ(go.GetComponent<Loud>(), &second);

    auto& other = scene().CreateObject("b");
    auto& child = scene().CreateObject("c", &other);
    child.AddComponent<Plain>();
    ASSERT_NE(child.GetComponent<Plain>(), nullptr);
    scene().Destroy(other);
    EXPECT_EQ(child.GetComponent<Plain>(), nullptr);
}

// More types asked of one object than it remembers: every answer stays right as the oldest
// ones are forgotten and asked again.
TEST_F(ComponentLookupTest, AskingForMoreTypesThanAreRememberedStillAnswersEach)
{
    auto& go = scene().CreateObject("a");
    auto& k0 = go.AddComponent<Kind<0>>();
    auto& k2 = go.AddComponent<Kind<2>>();
    auto& k4 = go.AddComponent<Kind<4>>();
    auto& loud = go.AddComponent<Loud>(9);
    for (int round = 0; round < 3; ++round)
    {
        EXPECT_EQ(go.GetComponent<Kind<0>>(), &k0);
        EXPECT_EQ(go.GetComponent<Kind<1>>(), nullptr);
        EXPECT_EQ(go.GetComponent<Kind<2>>(), &k2);
        EXPECT_EQ(go.GetComponent<Kind<3>>(), nullptr);
        EXPECT_EQ(go.GetComponent<Kind<4>>(), &k4);
        EXPECT_EQ(go.GetComponent<Speaker>(), static_cast<Speaker*>(&loud));
        EXPECT_EQ(go.GetComponent<Plain>(), nullptr);
    }
    auto& k3 = go.AddComponent<Kind<3>>();
    EXPECT_EQ(go.GetComponent<Kind<3>>(), &k3);
}
} // namespace
