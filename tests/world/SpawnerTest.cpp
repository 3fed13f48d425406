/*
 * Runs the spawners on pools whose contents the tests control, and checks when objects appear,
 * where they land and when spawning stops. In all but the last test, MakeSpawner puts a TurnPool
 * and a spawner on one object; the test then steps frames and looks at the pool's copies or the
 * spawner's last object. A copy is in use while it is active, so that flag links pool, spawner and
 * test. The run's status gates spawning, and the tests set it by hand.
 */
#include "WorldFixture.h"
#if __has_include("support/LogCapture.h")
#include "support/LogCapture.h"
#else
#include "support/LogCapture.h"
#endif
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/pool/ObjectPool.h"
#include "platform/pool/Poolable.h"
#include "world/DistanceSpawner.h"
#include "world/LinkedSpawnedObject.h"
#include "world/LinkedSpawner.h"
#include "world/MovingObject.h"
#include "world/ScoredMultipleObjectPooler.h"
#include "world/SpawnerAutoDestroyer.h"
#include "world/SpawnerAutoEnabler.h"
#include "world/TimedSpawner.h"

#include <algorithm>

using gm::GameObject;
using gm::Vec2;
using gm::Vec3;
using Status = gm::GameManager::GameStatus;

namespace
{
// Hands out copies of its templates in turn; closed, it gives nothing.
class TurnPool : public gm::ObjectPool
{
public:
    std::vector<const gm::Template*> Templates;
    bool Open = true;

    GameObject* GetPooledGameObject() override
    {
        // Tested before _turn moves on, so an empty pick uses up no turn. The check for an empty
        // list also keeps the modulo below from dividing by zero.
        if (!Open || Templates.empty())
            return nullptr;
        const gm::Template& next = *Templates[_turn++ % Templates.size()];
        // A copy is free when it is inactive and has the template's name, so templates in one pool
        // need distinct names. If all four prepared copies are active, a fifth is made and
        // returned.
        for (auto& c : OwnCopies())
            if (c && !c->ActiveSelf() && c->Name() == next.name)
                return c.Get();
        return &AddOneObjectToThePool(next);
    }

protected:
    // Copies made before the run, as a real pool does: a copy made mid-frame would miss
    // that frame's movement.
    void FillObjectPool() override
    {
        for (const gm::Template* t : Templates)
            for (int i = 0; i < 4; ++i)
                AddOneObjectToThePool(*t);
    }

private:
    std::size_t _turn = 0;
};

// A scrolling block `width` units wide.
gm::Template Block(const char* name, float width, bool poolable = true)
{
    // Captures by value, because the callback runs after this function has returned and its
    // arguments are gone.
    return gm::Template{name, [=](GameObject& root)
                        {
                            root.AddConfigured<gm::BoxCollider2D>([=](gm::BoxCollider2D& b)
                                                                  { b.SetSize(Vec2(width, 1.0f)); });
                            root.AddConfigured<gm::MovingObject>([](gm::MovingObject& m)
                                                                 { m.Speed = 10.0f; });
                            if (poolable)
                                root.AddComponent<gm::Poolable>();
                        }};
}

class SpawnerTest : public WorldTest
{
protected:
    // A run at `speed`, in progress from the first frame on.
    void StartRun(float speed)
    {
        // The status is set after the first frame, so nothing the managers do while starting up
        // can replace it.
        MakeRun(speed);
        Frames(1);
        game->Status = Status::GameInProgress;
    }

    template <typename S> S& MakeSpawner(std::vector<const gm::Template*> templates, const Vec3& at)
    {
        GameObject& o = scene().CreateObject("Spawner");
        o.GetTransform().SetPosition(at);
        // Templates must be filled in before FillObjectPool runs, since an empty list would give
        // no copies in advance. The fixture's pool pointer refers to the latest pool made.
        pool = &o.AddConfigured<TurnPool>([&](TurnPool& p) { p.Templates = std::move(templates); });
        return o.AddComponent<S>();
    }

    TurnPool* pool = nullptr;
    gm::Template four = Block("Four", 4.0f), six = Block("Six", 6.0f);
};
} // namespace

// Widths 4 then 6, gap 1: the second starts 1 unit beyond the first's trailing edge.
TEST_F(SpawnerTest, DistanceSpawnerChainsObjectsEdgeToEdgePlusTheGap)
{
    // At speed 0 the blocks stay where the test puts them, which makes the distances below exact.
    StartRun(0.0f);
    auto& spawner = MakeSpawner<gm::DistanceSpawner>({&four, &six}, Vec3(0, 0, 0));
    spawner.MinimumGap = spawner.MaximumGap = Vec3(1, 0, 0);
    Frames(1);
    GameObject* first = spawner.LastSpawned();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Four");
    EXPECT_NEAR(first->GetTransform().Position().x, 1.0f, 1e-5f)
        << "the first one at the spawner plus the gap";
    // Half of the width 4. The next spawn needs a distance greater than this: exactly 2.0 gives
    // nothing, 2.5 does.
    EXPECT_FLOAT_EQ(spawner.NextSpawnDistance(), 2.0f);

    // Its centre exactly half its width past the spawner: not yet.
    first->GetTransform().SetPosition(Vec3(-2.0f, 0, 0));
    Frames(1);
    EXPECT_EQ(spawner.LastSpawned(), first);

    first->GetTransform().SetPosition(Vec3(-2.5f, 0, 0));
    Frames(1);
    GameObject* second = spawner.LastSpawned();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->Name(), "Six");
    // The sum is 2 + 3 + 1 = 6, so the new centre is at 3.5. The first block ends at -0.5 and the
    // second begins at 0.5, leaving the gap of 1.
    EXPECT_NEAR(second->GetTransform().Position().x - (-2.5f), 4 * 0.5f + 6 * 0.5f + 1.0f, 1e-4f);
    EXPECT_NEAR(second->GetTransform().Position().y, 0.0f, 1e-6f) << "default clamps keep the gap on x";
}

TEST_F(SpawnerTest, DistanceChainSurvivesPauseAndIsCutAtGameOver)
{
    StartRun(0.0f);
    auto& spawner = MakeSpawner<gm::DistanceSpawner>({&four}, Vec3(0, 0, 0));
    Frames(1);
    GameObject* first = spawner.LastSpawned();
    ASSERT_NE(first, nullptr);
    game->Status = Status::Paused;
    Frames(3);
    EXPECT_EQ(spawner.LastSpawned(), first) << "paused: the chain is kept and nothing is spawned";

    game->Status = Status::GameOver;
    Frames(1);
    EXPECT_EQ(spawner.LastSpawned(), nullptr);
    game->Status = Status::GameInProgress;
    Frames(1);
    ASSERT_NE(spawner.LastSpawned(), nullptr);
    // A block chained to the first one at x 1 would stand at 1 + 2 + 2 + 1 = 6, so x 1 shows that
    // the chain was cut.
    EXPECT_NEAR(spawner.LastSpawned()->GetTransform().Position().x, 1.0f, 1e-5f) << "a fresh first placement";
}

TEST_F(SpawnerTest, SpawnWaitsForTheInitialDelayAndTheRun)
{
    MakeRun(0.0f);
    auto& spawner = MakeSpawner<gm::Spawner>({&four}, Vec3(0, 0, 0));
    spawner.InitialDelay = 3.0f;
    Frames(1);
    game->Status = Status::GameInProgress;
    Seconds(2.0f);
    EXPECT_EQ(spawner.Spawn(Vec3(5, 1, 0)), nullptr);
    // Together, 2.0 s and 1.1 s pass the delay of 3 s, so the next refusal comes from the status
    // and not from the delay.
    Seconds(1.1f);
    game->Status = Status::LifeLost;
    EXPECT_EQ(spawner.Spawn(Vec3(5, 1, 0)), nullptr) << "only while the run is in progress";
    spawner.OnlySpawnWhileGameInProgress = false;
    GameObject* o = spawner.Spawn(Vec3(5, 1, 0));
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_EQ(o->GetTransform().Position(), Vec3(5, 1, 0));
    spawner.Spawning = false;
    EXPECT_EQ(spawner.Spawn(Vec3(5, 1, 0)), nullptr);
}

TEST_F(SpawnerTest, TemplateWithoutPoolableIsLoggedAndNotPlaced)
{
    StartRun(0.0f);
    gm::Template bare = Block("Bare", 2.0f, false);
    auto& spawner = MakeSpawner<gm::DistanceSpawner>({&bare}, Vec3(0, 0, 0));
    // Capturing has to begin before the frame that picks the bare copy, or the error would be
    // missed.
    gm::test::LogCapture log;
    Frames(1);
    EXPECT_EQ(spawner.LastSpawned(), nullptr);
    ASSERT_FALSE(pool->OwnCopies().empty());
    EXPECT_FALSE(pool->OwnCopies()[0]->ActiveSelf());
    const auto errors = log.Lines("error");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0],
              "[error] Spawner is trying to spawn objects that don't have a PoolableObject component.");
}

// Once a second, and the interval restarts when the pool gave nothing.
TEST_F(SpawnerTest, TimedSpawnerKeepsItsRhythmThroughEmptyPicks)
{
    StartRun(0.0f);
    auto& spawner = MakeSpawner<gm::TimedSpawner>({&four}, Vec3(0, 0, 0));
    spawner.MinSpawnTime = spawner.MaxSpawnTime = 1.0f;
    spawner.MinPosition = Vec3(0, -1, 0);
    spawner.MaxPosition = Vec3(0, 1, 0);
    std::vector<float> times;
    const float start = engine.GetTime().Now();
    // The picks at 1 s and 2 s find the pool closed. It opens at 2.5 s, between two picks, which
    // tells a restarted interval (next spawn at 3 s) from a spawner that retries every frame (next
    // spawn at once).
    pool->Open = false;
    Seconds(2.5f);
    pool->Open = true;
    auto active = [&]
    {
        int n = 0;
        for (const auto& c : pool->OwnCopies())
            n += c->ActiveSelf();
        return n;
    };
    ASSERT_EQ(active(), 0);
    // 75 frames cover 2.5 s to about 5 s. A spawn shows as a rise in the active count across one
    // frame, so its time is known to within a frame.
    for (int i = 0; i < 75; ++i)
    {
        const int before = active();
        Frames(1);
        if (active() > before)
            times.push_back(engine.GetTime().Now() - start);
    }
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], 3.0f, 0.1f) << "not at 2.5 s: the empty pick at 2 s restarted the interval";
    EXPECT_NEAR(times[1], 4.0f, 0.1f);
    for (const auto& c : pool->OwnCopies())
    {
        if (c->ActiveSelf())
        {
            EXPECT_LE(std::abs(c->GetTransform().Position().y), 1.0f);
        }
    }
}

TEST_F(SpawnerTest, LinkedSpawnerJoinsExitToEntry)
{
    StartRun(0.0f);
    gm::Template piece{"Piece", [](GameObject& root)
                       {
                           root.AddComponent<gm::Poolable>();
                           root.AddConfigured<gm::LinkedSpawnedObject>(
                               [](gm::LinkedSpawnedObject& l)
                               {
                                   // In and Out are 4 apart: a piece at 0 has its exit at 2, and
                                   // the next one's centre falls at 2 + 2 = 4. The piece has no
                                   // MovingObject, so only the test shifts it.
                                   l.In = Vec3(-2, 0, 0);
                                   l.Out = Vec3(2, 0, 0);
                               });
                       }};
    MakeSpawner<gm::LinkedSpawner>({&piece}, Vec3(0, 1, 0));
    auto placed = [&]
    {
        std::vector<float> xs;
        for (const auto& c : pool->OwnCopies())
            if (c->ActiveSelf())
                xs.push_back(c->GetTransform().Position().x);
        std::sort(xs.begin(), xs.end());
        return xs;
    };
    Frames(3);
    // The first at the spawner (y doubled), the next at once, its In on the first's Out; then
    // nothing until the last one reaches the spawner.
    ASSERT_EQ(placed(), (std::vector<float>{0.0f, 4.0f}));
    EXPECT_FLOAT_EQ(pool->OwnCopies()[0]->GetTransform().Position().y, 2.0f);
    // Shifting by one piece length brings the last piece from 4 to the spawner's x 0, which sets
    // off exactly one more at 4.
    for (const auto& c : pool->OwnCopies())
        if (c->ActiveSelf())
            c->GetTransform().Translate(Vec3(-4.0f, 0, 0));
    Frames(1);
    EXPECT_EQ(placed(), (std::vector<float>{-4.0f, 0.0f, 4.0f}));
}

TEST_F(SpawnerTest, AutoEnablerSwitchesOnOnceAtItsDistance)
{
    StartRun(0.0f);
    auto& spawner = MakeSpawner<gm::TimedSpawner>({&four}, Vec3(0, 0, 0));
    auto& enabler = spawner.GetGameObject().AddConfigured<gm::SpawnerAutoEnabler>(
        [](gm::SpawnerAutoEnabler& e) { e.DelayAmount = 500.0f; });
    game->Status = Status::BeforeGameStart; // the distance stays where the test puts it
    level->DistanceTraveled = 499.0f;
    Frames(3);
    EXPECT_FALSE(spawner.Enabled());
    // The goal is inclusive: 499 leaves the spawner off, and exactly 500 switches it on.
    level->DistanceTraveled = 500.0f;
    Frames(1);
    EXPECT_TRUE(spawner.Enabled());
    EXPECT_TRUE(enabler.HasEnabled());
    level->DistanceTraveled = 0.0f;
    Frames(3);
    EXPECT_TRUE(spawner.Enabled()) << "never switched off by it again";
}

// Every spawner of the object goes off at 30 s; at the first step after 31 s in which none
// of its own copies is on screen, those copies go, and a pool sharing the holder keeps its.
TEST_F(SpawnerTest, AutoDestroyerEndsAllSpawnersAndOnlyItsOwnCopies)
{
    StartRun(0.0f);
    gm::Template zombie = Block("Zombie", 1.0f);
    auto makePool = [&](const char* tag)
    {
        GameObject& o = scene().CreateObject("Zombies");
        o.SetTag(tag);
        auto& p = o.AddConfigured<gm::ScoredMultipleObjectPooler>(
            [&](gm::ScoredMultipleObjectPooler& s)
            {
                // Both poolers share one waiting holder, so destroying everything under the holder
                // would take the other pool's copies too.
                s.MutualizeWaitingPools = true;
                s.Pool = {{&zombie, 2, false, true, 0, 100000}};
            });
        return &p;
    };
    auto* mine = makePool("Mine");
    auto* theirs = makePool("Theirs");
    ASSERT_EQ(mine->WaitingPool(), theirs->WaitingPool());
    GameObject& object = mine->GetGameObject();
    auto& timed = object.AddComponent<gm::TimedSpawner>();
    auto& distance = object.AddComponent<gm::DistanceSpawner>();
    object.AddConfigured<gm::SpawnerAutoDestroyer>(
        [](gm::SpawnerAutoDestroyer& d)
        {
            d.DestroyType = gm::SpawnerAutoDestroyer::Type::TimeSeconds;
            d.Goal = 30.0f;
        });
    Seconds(29.5f);
    EXPECT_TRUE(timed.Enabled());
    EXPECT_TRUE(distance.Enabled());
    // 29.5 + 0.6 = 30.1 s, just past the goal. The object carries two kinds of spawner to show
    // that both are switched off, not just the first one found.
    Seconds(0.6f);
    EXPECT_FALSE(timed.Enabled());
    EXPECT_FALSE(distance.Enabled());

    for (const auto& c : mine->OwnCopies())
        c->SetActive(false);
    mine->OwnCopies()[0]->SetActive(true); // still on screen
    // 30.1 + 2.0 = 32.1 s is past the 31 s mark, so it is the one active copy that holds the
    // destruction back.
    Seconds(2.0f);
    EXPECT_TRUE(mine->OwnCopies()[0]) << "kept while a copy is on screen";
    mine->OwnCopies()[0]->SetActive(false);
    // The handles are copied out first because they turn false once their objects are gone, while
    // the pool's own list may have changed by then, leaving the loop nothing to check.
    const std::vector<gm::Handle<GameObject>> mineCopies = mine->OwnCopies();
    Frames(2);
    for (const auto& c : mineCopies)
        EXPECT_FALSE(c);
    ASSERT_EQ(theirs->OwnCopies().size(), 2u);
    for (const auto& c : theirs->OwnCopies())
        EXPECT_TRUE(c) << "another pool's copies under the shared holder stay";
    EXPECT_TRUE(theirs->WaitingPool());
}
