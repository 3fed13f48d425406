#include "platform/core/Singleton.h"

#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace
{
struct Manager : gm::SceneSingleton<Manager>
{
    int awakes = 0;
    void Awake() override { ++awakes; }
};

struct Keeper : gm::PersistentSingleton<Keeper>
{
    int value = 0;
};

class SingletonTest : public EngineTest
{
protected:
    void SetUp() override
    {
        engine.Scenes().Register("A", [](gm::Scene&) {});
        engine.Scenes().BuildNow("A");
    }
};

TEST_F(SingletonTest, LookupIsRegisteredThenFoundThenMadeFresh)
{
    // Made fresh when there is none, and registered by its Awake.
    Manager* made = Manager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject().Name(), "Manager");
    EXPECT_EQ(made->awakes, 1);
    EXPECT_EQ(Manager::Instance(), made);
    EXPECT_EQ(Manager::Registered(), made);

    // An instance made switched off never awoke, so it is not registered; the lookup finds
    // only active objects, so a fresh one is made once the registered one is gone.
    scene().Destroy(made->GetGameObject());
    Frames(1);
    EXPECT_EQ(Manager::Registered(), nullptr);
    gm::GameObject& dormant = scene().CreateObject("dormant");
    dormant.SetActive(false);
    dormant.AddComponent<Manager>();
    Manager* second = Manager::Instance();
    EXPECT_NE(second->GetGameObject().Name(), "dormant");
}

TEST_F(SingletonTest, SceneSingletonsDieWithTheirSceneAndPersistentOnesSurvive)
{
    Manager* scoped = Manager::Instance();
    Keeper* kept = Keeper::Instance();
    kept->value = 42;
    gm::Handle<Manager> scopedHandle(scoped);
    engine.Scenes().LoadScene("A");
    Frames(1);
    EXPECT_FALSE(scopedHandle);
    EXPECT_NE(Manager::Instance(), nullptr);
    EXPECT_EQ(Keeper::Instance(), kept);
    EXPECT_EQ(Keeper::Instance()->value, 42);
}

TEST_F(SingletonTest, SecondPersistentInstanceRemovesItself)
{
    Keeper* first = Keeper::Instance();
    auto& extra = scene().CreateObject("extra").AddComponent<Keeper>();
    EXPECT_FALSE(extra.IsTheInstance());
    EXPECT_TRUE(extra.GetGameObject().IsDestroyPending());
    Frames(1);
    EXPECT_EQ(Keeper::Instance(), first);
}
} // namespace
