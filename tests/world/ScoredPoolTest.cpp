#include "WorldFixture.h"
#include "platform/core/Template.h"
#include "platform/pool/Poolable.h"
#include "player/Player.h"
#include "world/ScoredMultipleObjectPooler.h"

#include <map>
#include <string>

using gm::GameObject;
using gm::ScoredMultipleObjectPooler;
using gm::ScoredMultipleObjectPoolerObject;

namespace
{
// The name is the only thing that tells the copies of different templates apart.
gm::Template Pooled(const char* name)
{
    return gm::Template{name, [](GameObject& root) { root.AddComponent<gm::Poolable>(); }};
}

class ScoredPoolTest : public WorldTest
{
protected:
    // A runner speed of zero leaves the distance to the values the tests write.
    void SetUp() override { MakeRun(0.0f); }

    // An entry lists its template, the number of copies, whether it may expand, a flag that is
    // true throughout, the lowest and highest score, and optionally that it is a mini boss panel.
    ScoredMultipleObjectPooler& MakePool(std::vector<ScoredMultipleObjectPoolerObject> entries,
                                         bool twice = true)
    {
        return scene()
            .CreateObject("Stretches")
            .AddConfigured<ScoredMultipleObjectPooler>(
                [&](ScoredMultipleObjectPooler& p)
                {
                    p.Pool = std::move(entries);
                    p.CanPoolSameObjectTwice = twice;
                });
    }

    // Names handed out by `n` picks; the copies stay switched off, so each pick sees them free.
    std::map<std::string, int> Draw(ScoredMultipleObjectPooler& pool, int n)
    {
        std::map<std::string, int> names;
        for (int i = 0; i < n; ++i)
        {
            GameObject* o = pool.GetPooledGameObject();
            // A pick that gives nothing is counted under a name of its own, so tests can check for
            // it like any other.
            ++names[o ? o->Name() : "<none>"];
        }
        return names;
    }

    // Pool entries hold the addresses of these templates, so they are members that last for the
    // whole test.
    gm::Template a = Pooled("A"), b = Pooled("B"), boss = Pooled("Boss");
};
} // namespace

TEST_F(ScoredPoolTest, FillsByEntryWithTheTemplateNamesAndOneHolder)
{
    auto& pool = MakePool({{&a, 4, false, true, 0, 300}, {&b, 2, false, true, 200, 1000}});
    ASSERT_EQ(pool.PooledObjects().size(), 6u);
    // Copies are laid out entry by entry: positions 0 to 3 hold A and 4 to 5 hold B. Other tests
    // rely on this order when they switch on a copy by its position.
    for (std::size_t i = 0; i < 6; ++i)
    {
        const GameObject* o = pool.PooledObjects()[i].Get();
        EXPECT_EQ(o->Name(), i < 4 ? "A" : "B");
        EXPECT_FALSE(o->ActiveSelf());
        EXPECT_EQ(&o->GetTransform().Parent()->GetGameObject(), pool.WaitingPool());
    }
    EXPECT_EQ(pool.WaitingPool()->Name(), "[MultipleObjectPooler] Stretches");
}

// Windows are inclusive at both ends, and a template weighs as many copies as it has.
TEST_F(ScoredPoolTest, DrawsByCopiesAmongTheWindowsHoldingTheScore)
{
    auto& pool = MakePool({{&a, 4, false, true, 0, 300}, {&b, 2, false, true, 200, 1000}});
    // At 250 both windows apply, and A owns 4 of the 6 copies, so it should get two thirds of the
    // picks.
    level->DistanceTraveled = 250.0f;
    const auto mixed = Draw(pool, 3000);
    EXPECT_NEAR(mixed.at("A") / 3000.0, 2.0 / 3.0, 0.03);
    EXPECT_EQ(mixed.count("<none>"), 0u);

    struct Case
    {
        float distance;
        bool a, b;
    };
    // 300 is the last score for A and 1000 the last for B; just past 1000 neither window holds and
    // the picks give nothing.
    for (const Case c : {Case{0, true, false}, Case{300, true, true}, Case{301, false, true},
                         Case{1000, false, true}, Case{1000.5f, false, false}})
    {
        level->DistanceTraveled = c.distance;
        const auto names = Draw(pool, 200);
        EXPECT_EQ(names.count("A") > 0, c.a) << c.distance;
        EXPECT_EQ(names.count("B") > 0, c.b) << c.distance;
    }
}

TEST_F(ScoredPoolTest, CoinScoreSelectsByTheCoinCount)
{
    auto& pool = MakePool({{&a, 1, false, true, 0, 36}, {&b, 1, false, true, 37, 37}});
    pool.ScoreMethod = gm::ScoredSpawnMethod::CoinsRemain;
    // A distance of 10 would fall in A's window, so B can come up only if the coins are what
    // counts.
    level->DistanceTraveled = 10.0f;
    game->Coins = 37;
    EXPECT_EQ(Draw(pool, 50), (std::map<std::string, int>{{"B", 50}}));
}

TEST_F(ScoredPoolTest, RepeatRuleRedrawsButNeverStarves)
{
    // A single entry may always come twice in a row, whatever was configured.
    auto& single = MakePool({{&a, 3, false, true, 0, 100}}, false);
    EXPECT_TRUE(single.CanPoolSameObjectTwice);

    auto& pool = MakePool({{&a, 1, false, true, 0, 100}, {&b, 1, false, true, 0, 100}}, false);
    int repeats = 0;
    std::string last;
    for (int i = 0; i < 400; ++i)
    {
        const std::string name = pool.GetPooledGameObject()->Name();
        // The first pick is compared with an empty name and so does not count as a repeat.
        repeats += name == last;
        last = name;
    }
    // Two redraws of a half chance: about one pick in eight still repeats.
    EXPECT_LT(repeats, 100);
    EXPECT_EQ(pool.LastPooledObjectName(), last);

    // Only the last template in the window: it is still handed out after the redraws.
    level->DistanceTraveled = 0.0f;
    auto& onlyA = MakePool({{&a, 1, false, true, 0, 0}, {&b, 1, false, true, 50, 60}}, false);
    EXPECT_EQ(onlyA.GetPooledGameObject()->Name(), "A");
    EXPECT_EQ(onlyA.GetPooledGameObject()->Name(), "A");
}

TEST_F(ScoredPoolTest, BusyTemplateWithoutExpansionGivesNothingEvenIfOthersAreFree)
{
    auto& pool = MakePool({{&a, 1, false, true, 0, 100}, {&b, 1, true, true, 0, 100}});
    // An active copy counts as busy, so each entry's only copy is now taken.
    pool.PooledObjects()[0]->SetActive(true);
    pool.PooledObjects()[1]->SetActive(true);
    int none = 0, expanded = 0;
    for (int i = 0; i < 60; ++i)
    {
        GameObject* o = pool.GetPooledGameObject();
        if (!o)
            ++none;
        else if (o->Name() == "B")
            ++expanded, o->SetActive(true);
    }
    EXPECT_GT(none, 0) << "A is drawn, busy, and may not expand";
    EXPECT_GT(expanded, 0) << "B expands";
    EXPECT_EQ(pool.PooledObjects().size(), 2u + static_cast<std::size_t>(expanded));
    for (int i = 0; i < 10; ++i)
    {
        // An empty pick also clears the remembered name, so the name never refers to an older
        // pick.
        const bool gaveNothing = pool.GetPooledGameObject() == nullptr;
        EXPECT_EQ(pool.LastPooledObjectName().empty(), gaveNothing);
    }
}

TEST_F(ScoredPoolTest, DisabledEntriesAreNotHandedOut)
{
    auto& pool = MakePool({{&a, 2, false, true, 0, 100}, {&b, 2, false, true, 0, 100}});
    // Entries are switched by template name, which covers both copies of A.
    pool.EnableObjects("A", false);
    const auto names = Draw(pool, 300);
    EXPECT_EQ(names.count("A"), 0u);
    EXPECT_GT(names.at("B"), 250) << "a few picks end on A after the bounded redraws";
    pool.EnableObjects("B", false);
    EXPECT_EQ(Draw(pool, 20), (std::map<std::string, int>{{"<none>", 20}}));
}

TEST_F(ScoredPoolTest, MiniBossPanelsFallDueByDistanceAndComeOneAfterAnother)
{
    auto& pool = MakePool({{&a, 2, false, true, 0, 5000}, {&boss, 1, false, true, 0, 5000, true}});
    pool.HasMiniBossPanel = true;
    pool.MiniBossPanelDistance = 500.0f;
    level->DistanceTraveled = 499.0f;
    EXPECT_EQ(Draw(pool, 30).count("Boss"), 0u) << "a panel never comes by score";
    // At 1000 two panels are due, 1000 / 500 = 2, so two picks in a row give the boss. Its one
    // copy serves for both because nobody switches it on.
    level->DistanceTraveled = 1000.0f;
    EXPECT_EQ(pool.GetPooledGameObject()->Name(), "Boss");
    EXPECT_EQ(pool.MiniBossShownCount(), 1);
    EXPECT_EQ(pool.GetPooledGameObject()->Name(), "Boss");
    EXPECT_EQ(pool.MiniBossShownCount(), 2);
    EXPECT_EQ(Draw(pool, 30).count("Boss"), 0u);
    EXPECT_EQ(pool.MiniBossShownCount(), 2);

    // A due panel whose copy is busy (no expansion) gives nothing, and stays due only until
    // the pick that counted it.
    level->DistanceTraveled = 1500.0f;
    // Position 2 is the boss, after the two copies of A. At 1500 a third panel is due, and the
    // count rises to 3 although the pick gives nothing.
    pool.PooledObjects()[2]->SetActive(true);
    EXPECT_EQ(pool.GetPooledGameObject(), nullptr);
    EXPECT_EQ(pool.MiniBossShownCount(), 3);
}

// The second after a death there is no hero: that is not turbo-speeding, so a due panel comes.
TEST_F(ScoredPoolTest, NoHeroCountsAsNotTurboSpeeding)
{
    auto& pool = MakePool({{&a, 2, false, true, 0, 5000}, {&boss, 1, false, true, 0, 5000, true}});
    pool.HasMiniBossPanel = true;
    pool.MiniBossPanelDistance = 500.0f;
    level->DistanceTraveled = 600.0f;
    // The test means something only without a hero, so this is checked first. At 600 one panel is
    // due.
    ASSERT_FALSE(game->SingletonPlayer);
    EXPECT_EQ(pool.GetPooledGameObject()->Name(), "Boss");
}

// Panels that fall due while the hero turbo-speeds are counted but never shown: the picks go on
// among the normal copies, and after the turbo only a panel that falls due later comes.
TEST_F(ScoredPoolTest, PanelsDueDuringATurboRunAreSkippedNotPostponed)
{
    auto& pool = MakePool({{&a, 2, false, true, 0, 5000}, {&boss, 1, false, true, 0, 5000, true}});
    pool.HasMiniBossPanel = true;
    pool.MiniBossPanelDistance = 500.0f;
    auto& hero = scene().CreateObject("Hero").AddComponent<gm::Player>();
    ASSERT_EQ(game->SingletonPlayer.Get(), &hero);
    level->DistanceTraveled = 0.0f;
    hero.ApplySpeedBoost(1, 1200);
    ASSERT_TRUE(hero.IsTurboSpeeding());

    level->DistanceTraveled = 1000.0f; // two panels due
    EXPECT_EQ(Draw(pool, 3), (std::map<std::string, int>{{"A", 3}}));
    EXPECT_EQ(pool.MiniBossShownCount(), 2) << "both counted";

    // The turbo is over (here with its hero: no hero counts as not turbo-speeding).
    scene().Destroy(hero.GetGameObject());
    Frames(1);
    ASSERT_FALSE(game->SingletonPlayer);
    level->DistanceTraveled = 1300.0f;
    EXPECT_EQ(Draw(pool, 5).count("Boss"), 0u) << "the skipped panels do not come afterwards";
    level->DistanceTraveled = 1500.0f;
    EXPECT_EQ(pool.GetPooledGameObject()->Name(), "Boss");
}
