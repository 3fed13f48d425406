// GetComponent remembers its last answers per object; these cases change what the answer must
// be right after it was given, in the same frame.
#include "platform/core/Component.h"
#include "platform/pool/Poolable.h"
#include "support/EngineFixture.h"

#include <algorithm>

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

// Answers a fixed box; the one derived from it answers through the inherited body.
struct FixedBounds : gm::Component
{
    explicit FixedBounds(gm::Bounds b = {}) : box(b) {}
    bool GetWorldBounds(gm::Bounds& out) const override
    {
        out = box;
        return true;
    }
    gm::Bounds box;
};

struct InheritedBounds : FixedBounds
{
    using FixedBounds::FixedBounds;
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

// The pooled object's bounds come from the remembered list of components that can answer them:
// one added after the pool marker, one inheriting its answer, and one destroyed (which must
// drop out at once and leave nothing behind once the engine frees it).
TEST_F(ComponentLookupTest, PooledBoundsFollowBoundsComponentsAddedAndDestroyed)
{
    using gm::Bounds;
    using gm::Vec3;
    auto& go = scene().CreateObject("pooled");
    go.GetTransform().SetPosition(Vec3(40.0f, 0.0f, 0.0f));
    auto& poolable = go.AddComponent<gm::Poolable>();
    auto expectBounds = [&](Vec3 min, Vec3 max, const char* when)
    {
        const Bounds b = poolable.GetBounds();
        EXPECT_EQ(b.Min(), min) << when;
        EXPECT_EQ(b.Max(), max) << when;
    };
    expectBounds(Vec3(40, 0, 0), Vec3(40, 0, 0), "nothing answers: a point at the position");

    auto& first = go.AddComponent<FixedBounds>(Bounds::FromMinMax(Vec3(-1.0f), Vec3(1.0f)));
    auto& plain = go.AddComponent<Plain>();
    go.AddComponent<InheritedBounds>(Bounds::FromMinMax(Vec3(5.0f), Vec3(7.0f)));
    expectBounds(Vec3(-1.0f), Vec3(7.0f), "both boxes");
    const auto& providers = go.BoundsProviders();
    EXPECT_EQ(std::count(providers.begin(), providers.end(), &plain), 0)
        << "a component without bounds is never asked";

    scene().Destroy(first);
    expectBounds(Vec3(5.0f), Vec3(7.0f), "right after the first box is destroyed");
    engine.Step(1.0f / 30.0f);
    expectBounds(Vec3(5.0f), Vec3(7.0f), "after the engine freed it");
    go.AddComponent<FixedBounds>(Bounds::FromMinMax(Vec3(-3.0f), Vec3(0.0f)));
    expectBounds(Vec3(-3.0f), Vec3(7.0f), "a box added after the frees");

    scene().Destroy(go);
    EXPECT_TRUE(go.BoundsProviders().empty()) << "a destroyed object keeps none of its components";
}

// More bounds components than an object keeps inline, destroyed down to none and added again:
// the answer is always the hull of the live ones.
TEST_F(ComponentLookupTest, ManyBoundsComponentsAnswerThroughDestroysAndAdditions)
{
    using gm::Bounds;
    using gm::Vec3;
    auto& go = scene().CreateObject("crowded");
    auto& poolable = go.AddComponent<gm::Poolable>();
    std::vector<FixedBounds*> boxes;
    for (int i = 0; i < 7; ++i)
    {
        const float at = static_cast<float>(i);
        boxes.push_back(&go.AddComponent<FixedBounds>(Bounds::FromMinMax(Vec3(at), Vec3(at + 0.5f))));
    }
    auto expectHull = [&](float lo, float hi, const char* when)
    {
        const Bounds b = poolable.GetBounds();
        EXPECT_EQ(b.Min(), Vec3(lo)) << when;
        EXPECT_EQ(b.Max(), Vec3(hi)) << when;
    };
    expectHull(0.0f, 6.5f, "all seven");
    scene().Destroy(*boxes[0]);
    scene().Destroy(*boxes[6]);
    expectHull(1.0f, 5.5f, "the outer two destroyed");
    engine.Step(1.0f / 30.0f);
    expectHull(1.0f, 5.5f, "the outer two freed");
    for (int i = 1; i < 6; ++i)
        scene().Destroy(*boxes[static_cast<std::size_t>(i)]);
    engine.Step(1.0f / 30.0f);
    expectHull(0.0f, 0.0f, "none left: the point at the position");
    go.AddComponent<FixedBounds>(Bounds::FromMinMax(Vec3(-2.0f), Vec3(-1.0f)));
    expectHull(-2.0f, -1.0f, "one added after all were gone");

    // Past the inline ones and back to none, with no pool marker among them.
    auto& bare = scene().CreateObject("bare");
    std::vector<FixedBounds*> more;
    for (int i = 0; i < 5; ++i)
        more.push_back(&bare.AddComponent<FixedBounds>());
    for (FixedBounds* box : more)
        scene().Destroy(*box);
    EXPECT_TRUE(bare.BoundsProviders().empty());
    auto& last = bare.AddComponent<FixedBounds>();
    ASSERT_EQ(bare.BoundsProviders().size(), 1u);
    EXPECT_EQ(bare.BoundsProviders()[0], &last);
}
} // namespace

namespace
{
struct Base : gm::Component
{
};
struct Mid : Base
{
};
struct Leaf : Mid
{
};
// The component part is the second base: a Component* is not the object's own address.
struct LateBase : Speaker, Base
{
    int Voice() const override { return 7; }
};

// Every answer a component lookup can give, as dynamic_cast gives it.
template <typename T> std::vector<T*> Truth(const gm::GameObject& go)
{
    std::vector<T*> out;
    for (const auto& c : go.Components())
        if (auto* t = dynamic_cast<T*>(c.get()))
            out.push_back(t);
    return out;
}
} // namespace

// Whether a class is the type asked for is remembered for a few classes at a time. With more
// classes than that, asked about in turn through every lookup (the first, all, all in the
// children, the first in the scene), each answer stays the one dynamic_cast gives, pointer
// adjustments of a component that is not the first base included.
TEST_F(ComponentLookupTest, LookupsByTypeAnswerAsDynamicCastForManyClassesInTurn)
{
    auto& root = scene().CreateObject("root");
    std::vector<gm::GameObject*> objects{&root};
    const auto addKinds = [](gm::GameObject& go, int from)
    {
        go.AddComponent<Kind<0>>();
        if (from % 2)
            go.AddComponent<Kind<1>>();
        go.AddComponent<Kind<2>>();
        if (from % 3)
            go.AddComponent<Kind<3>>();
    };
    for (int i = 0; i < 6; ++i)
    {
        auto& go = scene().CreateObject("o" + std::to_string(i), i % 2 ? &root : nullptr);
        addKinds(go, i);
        switch (i % 4)
        {
        case 0:
            go.AddComponent<Leaf>();
            break;
        case 1:
            go.AddComponent<LateBase>();
            break;
        case 2:
            go.AddComponent<Mid>();
            break;
        default:
            go.AddComponent<Loud>(2);
            break;
        }
        if (i == 4)
            go.AddComponent<Base>();
        objects.push_back(&go);
    }
    for (int round = 0; round < 3; ++round)
        for (gm::GameObject* go : objects)
        {
            SCOPED_TRACE(go->Name());
            EXPECT_EQ(go->GetComponent<Base>(), Truth<Base>(*go).empty() ? nullptr : Truth<Base>(*go)[0]);
            EXPECT_EQ(go->GetComponent<Speaker>(),
                      Truth<Speaker>(*go).empty() ? nullptr : Truth<Speaker>(*go)[0]);
            EXPECT_EQ(go->GetComponent<LateBase>(),
                      Truth<LateBase>(*go).empty() ? nullptr : Truth<LateBase>(*go)[0]);
            for (auto* late : Truth<LateBase>(*go))
                EXPECT_EQ(go->GetComponent<LateBase>()->Voice(), late->Voice());
            std::vector<Base*> bases;
            go->GetComponents(bases);
            EXPECT_EQ(bases, Truth<Base>(*go));
            std::vector<Mid*> mids;
            go->GetComponents(mids);
            EXPECT_EQ(mids, Truth<Mid>(*go));
            std::vector<Kind<3>*> threes;
            go->GetComponents(threes);
            EXPECT_EQ(threes, Truth<Kind<3>>(*go));
        }
    std::vector<Base*> inChildren;
    root.GetComponentsInChildren(inChildren);
    std::vector<Base*> expected;
    for (gm::GameObject* go : {objects[0], objects[2], objects[4], objects[6]})
        for (Base* b : Truth<Base>(*go))
            expected.push_back(b);
    EXPECT_EQ(inChildren, expected);
    EXPECT_EQ(engine.FindObjectOfType<LateBase>(), Truth<LateBase>(*objects[2])[0]);
    EXPECT_EQ(engine.FindObjectOfType<Leaf>(), Truth<Leaf>(*objects[1])[0]);
}
