#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "support/EngineFixture.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
std::vector<std::string> g_log;

class Recorder : public gm::Component
{
public:
    explicit Recorder(std::string tag = "") : _tag(std::move(tag)) {}
    void Awake() override { g_log.push_back(_tag + "Awake"); }
    void OnEnable() override { g_log.push_back(_tag + "OnEnable"); }
    void Start() override { g_log.push_back(_tag + "Start"); }
    void Update() override { g_log.push_back(_tag + "Update"); }
    void FixedUpdate() override { g_log.push_back(_tag + "FixedUpdate"); }
    void LateUpdate() override { g_log.push_back(_tag + "LateUpdate"); }
    void OnDisable() override { g_log.push_back(_tag + "OnDisable"); }
    void OnDestroy() override { g_log.push_back(_tag + "OnDestroy"); }

private:
    std::string _tag;
};

// Notes its index in a pass's order, then runs `once` (a hook that switches others) once.
struct PassCounter : gm::Component
{
    int index = 0;
    std::vector<int>* updated = nullptr;
    std::function<void()> once;
    void Update() override
    {
        updated->push_back(index);
        if (once)
            std::exchange(once, nullptr)();
    }
};

// `count` objects, each with a PassCounter noting its index into `updated`.
std::vector<gm::GameObject*> MakeCounters(gm::Scene& scene, int count, std::vector<int>& updated)
{
    std::vector<gm::GameObject*> objects;
    for (int i = 0; i < count; ++i)
    {
        auto& go = scene.CreateObject("o" + std::to_string(i));
        auto& counter = go.AddComponent<PassCounter>();
        counter.index = i;
        counter.updated = &updated;
        objects.push_back(&go);
    }
    return objects;
}

using Log = std::vector<std::string>;

class LifecycleTest : public EngineTest
{
protected:
    void SetUp() override { g_log.clear(); }
};

TEST_F(LifecycleTest, FrameOrderIsStartFixedUpdateLateThenDestroy)
{
    auto& go = scene().CreateObject("a");
    go.AddComponent<Recorder>();
    EXPECT_EQ(g_log, (Log{"Awake", "OnEnable"}));
    g_log.clear();
    engine.Step(0.02f); // exactly one physics step
    EXPECT_EQ(g_log, (Log{"Start", "FixedUpdate", "Update", "LateUpdate"}));
    g_log.clear();
    scene().Destroy(go);
    EXPECT_EQ(g_log, Log{}); // deferred
    engine.Step(0.01f);      // no physics step due
    EXPECT_EQ(g_log, (Log{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
}

TEST_F(LifecycleTest, PhysicsStepsAccumulateFromScaledFrameTime)
{
    scene().CreateObject("a").AddComponent<Recorder>();
    g_log.clear();
    auto fixedCount = [] { return std::count(g_log.begin(), g_log.end(), "FixedUpdate"); };
    engine.Step(0.05f); // 2 steps, 0.01 carried
    EXPECT_EQ(fixedCount(), 2);
    g_log.clear();
    engine.Step(0.01f); // carried 0.01 + 0.01 = one more
    EXPECT_EQ(fixedCount(), 1);
    g_log.clear();
    engine.GetTime().SetTimeScale(0.0f);
    engine.Step(1.0f);
    EXPECT_EQ(fixedCount(), 0);
    EXPECT_FLOAT_EQ(engine.GetTime().DeltaTime(), 0.0f);
}

TEST_F(LifecycleTest, TemplateCopiesWakeAfterTheirBuilderAndInCreationOrder)
{
    gm::Template tmpl{"Crate", [](gm::GameObject& root)
                      {
                          root.AddComponent<Recorder>("root.");
                          auto& child = root.GetScene().CreateObject("lid", &root);
                          child.AddComponent<Recorder>("lid.");
                          g_log.push_back("built");
                      }};
    auto& copy = scene().Instantiate(tmpl, gm::Vec3(1, 2, 0), gm::Quat(1, 0, 0, 0));
    EXPECT_EQ(copy.Name(), "Crate");
    EXPECT_EQ(copy.SourceTemplate(), &tmpl);
    EXPECT_EQ(copy.GetTransform().Position(), gm::Vec3(1, 2, 0));
    EXPECT_EQ(g_log, (Log{"built", "root.Awake", "root.OnEnable", "lid.Awake", "lid.OnEnable"}));
}

TEST_F(LifecycleTest, SwitchingOffRunsDisableOnSubtreeAndInactiveObjectsWakeWhenFirstSwitchedOn)
{
    gm::Template tmpl{"Pooled", [](gm::GameObject& root)
                      {
                          root.AddComponent<Recorder>("p.");
                          root.GetScene().CreateObject("child", &root).AddComponent<Recorder>("c.");
                          root.SetActive(false);
                      }};
    auto& copy = scene().Instantiate(tmpl);
    EXPECT_EQ(g_log, Log{}); // made switched off: no hooks yet
    copy.SetActive(true);
    EXPECT_EQ(g_log, (Log{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    g_log.clear();
    copy.SetActive(false);
    EXPECT_EQ(g_log, (Log{"p.OnDisable", "c.OnDisable"}));
    g_log.clear();
    copy.SetActive(true); // created once only
    EXPECT_EQ(g_log, (Log{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, HandlesReadEmptyAfterDestructionAtEndOfFrame)
{
    auto& go = scene().CreateObject("a");
    auto& rec = go.AddComponent<Recorder>();
    gm::Handle<gm::GameObject> h(go);
    gm::Handle<Recorder> hc(rec);
    scene().Destroy(go);
    EXPECT_TRUE(h);
    EXPECT_TRUE(go.IsDestroyPending());
    Frames(1);
    EXPECT_FALSE(h);
    EXPECT_FALSE(hc);
    EXPECT_EQ(hc.Get(), nullptr);
    // A new object may reuse the memory; the old handle must still read empty.
    scene().CreateObject("b");
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, ComponentsMadeDuringAFrameStartNextFrame)
{
    struct Spawner : gm::Component
    {
        bool done = false;
        void Update() override
        {
            if (!done)
            {
                done = true;
                GetScene().CreateObject("late").AddComponent<Recorder>("late.");
            }
        }
    };
    scene().CreateObject("s").AddComponent<Spawner>();
    Frames(1);
    EXPECT_EQ(g_log, (Log{"late.Awake", "late.OnEnable"}));
    g_log.clear();
    engine.Step(0.001f); // too short for a physics step
    EXPECT_EQ(g_log, (Log{"late.Start", "late.Update", "late.LateUpdate"}));
}
// The engine stops calling hooks a component leaves empty and keeps its per-component state
// beside the component list: after objects before them are destroyed (the list closes up),
// switched off and on again, the others still get exactly the hooks they have, in order.
TEST_F(LifecycleTest, HooksLeftEmptyAreSkippedAndTheRestSurviveDestructionAndSwitching)
{
    struct OnlyLate : gm::Component
    {
        void LateUpdate() override { g_log.push_back("late.LateUpdate"); }
    };
    auto& doomed = scene().CreateObject("doomed");
    doomed.AddComponent<Recorder>("doomed.");
    auto& quiet = scene().CreateObject("quiet");
    quiet.AddComponent<OnlyLate>();
    auto& loud = scene().CreateObject("loud");
    loud.AddComponent<Recorder>("loud.");
    Frames(2);
    scene().Destroy(doomed);
    Frames(1);
    g_log.clear();
    engine.Step(0.02f);
    EXPECT_EQ(g_log, (Log{"loud.FixedUpdate", "loud.Update", "late.LateUpdate", "loud.LateUpdate"}));
    quiet.SetActive(false);
    loud.SetActive(false);
    loud.SetActive(true);
    quiet.SetActive(true);
    g_log.clear();
    engine.Step(0.02f);
    EXPECT_EQ(g_log, (Log{"loud.FixedUpdate", "loud.Update", "late.LateUpdate", "loud.LateUpdate"}));
}

// The frame's passes find the components to call a word of slots at a time. A hook that
// switches components on or off changes what the rest of the same pass calls exactly as a walk
// of every slot would: a later component switched off is skipped, a later one switched back on
// is called, an earlier one waits for the next pass. And after objects before them are
// destroyed (every slot moves down, across word boundaries) the others keep their hooks.
TEST_F(LifecycleTest, AHookSwitchingOthersOnAndOffChangesTheRestOfThePassAcrossManySlots)
{
    std::vector<int> updated;
    constexpr int kCount = 200;
    const std::vector<gm::GameObject*> objects = MakeCounters(scene(), kCount, updated);
    Frames(1); // every one started
    for (int i = 0; i < kCount; i += 3)
        objects[i]->SetActive(false);
    objects[10]->GetComponent<PassCounter>()->once = [&]
    {
        objects[100]->SetActive(false); // later, two words on: skipped now
        objects[150]->SetActive(true);  // later, switched on: called now
        objects[3]->SetActive(true);    // earlier: next pass
    };
    auto expected = [&](auto isLive)
    {
        std::vector<int> out;
        for (int i = 0; i < kCount; ++i)
            if (isLive(i))
                out.push_back(i);
        return out;
    };
    updated.clear();
    engine.Step(0.001f);
    EXPECT_EQ(updated, expected([](int i) { return (i % 3 != 0 && i != 100) || i == 150; }));
    updated.clear();
    engine.Step(0.001f);
    const auto liveNow = [](int i) { return (i % 3 != 0 && i != 100) || i == 150 || i == 3; };
    EXPECT_EQ(updated, expected(liveNow));

    for (int i = 0; i < 70; ++i)
        scene().Destroy(*objects[i]);
    engine.Step(0.001f);
    updated.clear();
    engine.Step(0.001f);
    EXPECT_EQ(updated, expected([&](int i) { return i >= 70 && liveNow(i); }));
}
} // namespace

// A pass finds the component it calls next before it calls the current one. A hook that
// switches that very one off, or one between the two on, must still be seen, whether it
// switches an object or a single component.
TEST_F(LifecycleTest, AHookSwitchingTheVeryNextComponentChangesWhatThePassCallsNext)
{
    struct Case
    {
        const char* name;
        std::vector<int> offAtStart;
        std::function<void(std::vector<gm::GameObject*>&)> hookOfFour;
        std::vector<int> expected;
    };
    const auto counterOf = [](gm::GameObject* o) { return o->GetComponent<PassCounter>(); };
    const std::vector<Case> cases = {
        {"the next object off", {}, [](auto& o) { o[5]->SetActive(false); }, {0, 1, 2, 3, 4, 6, 7}},
        {"the next component off",
         {},
         [&](auto& o) { counterOf(o[5])->SetEnabled(false); },
         {0, 1, 2, 3, 4, 6, 7}},
        {"one before the next on", {5}, [](auto& o) { o[5]->SetActive(true); }, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"the next off, one before it on",
         {5},
         [](auto& o)
         {
             o[6]->SetActive(false);
             o[5]->SetActive(true);
         },
         {0, 1, 2, 3, 4, 5, 7}},
        {"its own object and the next off",
         {},
         [](auto& o)
         {
             o[4]->SetActive(false);
             o[5]->SetActive(false);
         },
         {0, 1, 2, 3, 4, 6, 7}},
        {"every later one off",
         {},
         [](auto& o)
         {
             for (int i = 5; i < 8; ++i)
                 o[i]->SetActive(false);
         },
         {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<int> updated;
        std::vector<gm::GameObject*> objects = MakeCounters(scene(), 8, updated);
        Frames(1); // every one started
        for (int i : c.offAtStart)
            objects[i]->SetActive(false);
        counterOf(objects[4])->once = [&] { c.hookOfFour(objects); };
        updated.clear();
        engine.Step(0.001f);
        EXPECT_EQ(updated, c.expected);
        for (gm::GameObject* o : objects)
            scene().Destroy(*o);
        engine.Step(0.001f);
    }
}

// Components keep their engine and its time at hand. With two engines alive at once, however
// a component was added (plainly, configured, by a template's builder, on a child), it answers
// with the engine of its own object, and its time is the one that engine steps.
TEST_F(LifecycleTest, AComponentAnswersWithTheEngineAndTimeOfItsOwnObject)
{
    struct Plain : gm::Component
    {
    };
    gm::Engine other(Config());
    const gm::Template tmpl{"Built", [](gm::GameObject& root)
                            {
                                root.AddComponent<Plain>();
                                root.GetScene().CreateObject("Child", &root).AddComponent<Plain>();
                            }};
    auto componentsOf = [&](gm::Engine& e)
    {
        gm::Scene& s = e.ActiveScene();
        std::vector<gm::Component*> out;
        out.push_back(&s.CreateObject("plain").AddComponent<Plain>());
        out.push_back(&s.CreateObject("configured").AddConfigured<Plain>([](Plain&) {}));
        gm::GameObject& built = s.Instantiate(tmpl);
        out.push_back(built.GetComponent<Plain>());
        out.push_back(built.FindChild("Child")->GetComponent<Plain>());
        return out;
    };
    const std::vector<gm::Component*> mine = componentsOf(engine);
    const std::vector<gm::Component*> theirs = componentsOf(other);
    for (int i = 0; i < 3; ++i)
        other.Step(1.0f / 30.0f);
    for (gm::Component* c : mine)
    {
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(&c->GetEngine(), &engine) << c->GetGameObject().Name();
        EXPECT_EQ(c->GetTime().FrameCount(), 0u) << c->GetGameObject().Name();
    }
    for (gm::Component* c : theirs)
    {
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(&c->GetEngine(), &other) << c->GetGameObject().Name();
        EXPECT_EQ(c->GetTime().FrameCount(), 3u) << c->GetGameObject().Name();
    }
    other.RunFlushHooks();
}

// Each object keeps its ActiveInHierarchy answer. After every kind of change (its own flag, an
// ancestor's, a move under another parent or out to the root, an object made under a switched
// off parent) the answer of every object in the trees is the one a walk up the parents gives,
// and so it is already for the hooks the change runs.
TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryChangeOfFlagsAndParents)
{
    using Objects = std::map<std::string, gm::GameObject*>;
    const auto walked = [](const gm::GameObject& o)
    {
        for (const gm::Transform* t = &o.GetTransform(); t; t = t->Parent())
            if (!t->GetGameObject().ActiveSelf())
                return false;
        return true;
    };
    std::vector<std::string> mismatches;
    Objects* current = nullptr;
    const auto check = [&](const std::string& when)
    {
        if (!current)
            return;
        for (const auto& [name, o] : *current)
            if (o->ActiveInHierarchy() != walked(*o))
                mismatches.push_back(when + ": " + name);
    };
    struct Checker : gm::Component
    {
        std::function<void(const std::string&)> check;
        void OnEnable() override { check(GetGameObject().Name() + " enabled"); }
        void OnDisable() override { check(GetGameObject().Name() + " disabled"); }
    };
    const auto moveUnder = [](gm::GameObject* o, gm::GameObject* parent)
    { o->GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, false); };
    struct Case
    {
        const char* name;
        std::function<void(Objects&)> change;
    };
    const std::vector<Case> cases = {
        {"a middle object off", [](Objects& o) { o["a"]->SetActive(false); }},
        {"a off, b off, a on",
         [](Objects& o)
         {
             o["a"]->SetActive(false);
             o["b"]->SetActive(false);
             o["a"]->SetActive(true);
         }},
        {"b on again under a switched off a",
         [](Objects& o)
         {
             o["a"]->SetActive(false);
             o["b"]->SetActive(false);
             o["b"]->SetActive(true);
         }},
        {"the root off, c moved under the other root",
         [&](Objects& o)
         {
             o["r"]->SetActive(false);
             moveUnder(o["c"], o["s"]);
         }},
        {"b moved under a switched off t",
         [&](Objects& o)
         {
             o["t"]->SetActive(false);
             moveUnder(o["b"], o["t"]);
         }},
        {"b moved out to the root from under a switched off a",
         [&](Objects& o)
         {
             o["a"]->SetActive(false);
             moveUnder(o["b"], nullptr);
         }},
        {"an object made under a switched off b",
         [&](Objects& o)
         {
             o["b"]->SetActive(false);
             gm::GameObject& made = o["b"]->GetScene().CreateObject("made", o["b"]);
             o["made"] = &made;
             made.SetActive(false);
             made.SetActive(true);
             o["b"]->SetActive(true);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Objects objects;
        current = &objects;
        objects["r"] = &scene().CreateObject("r");
        objects["a"] = &scene().CreateObject("a", objects["r"]);
        objects["b"] = &scene().CreateObject("b", objects["a"]);
        objects["c"] = &scene().CreateObject("c", objects["b"]);
        objects["s"] = &scene().CreateObject("s");
        objects["t"] = &scene().CreateObject("t", objects["s"]);
        for (const char* name : {"b", "c", "t"})
            objects[name]->AddConfigured<Checker>([&](Checker& k) { k.check = check; });
        mismatches.clear();
        c.change(objects);
        check("after");
        EXPECT_EQ(mismatches, std::vector<std::string>{});
        current = nullptr;
        for (const auto& [name, o] : objects)
            scene().Destroy(o->GetTransform().Root().GetGameObject());
        Frames(1);
    }
}
