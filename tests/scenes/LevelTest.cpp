#include "scenes/Level.h"

#include "enemies/Enemy.h"
#include "platform/core/GameObject.h"
#include "platform/pool/Poolable.h"
#include "player/Player.h"
#include "run/GameManager.h"
#include "run/LevelManager.h"
#include "scenes/GameScene.h"
#include "scenes/LevelTuning.h"
#include "support/EngineFixture.h"
#include "world/ScoredMultipleObjectPooler.h"
#include "world/WorldTally.h"

namespace
{
class LevelTest : public EngineTest
{
protected:
    void SetUp() override
    {
        gm::RegisterScenes(engine.Scenes());
        engine.Scenes().BuildNow(gm::kGameSceneName);
    }

    int Count(const char* templateName) const
    {
        const auto& spawned = gm::WorldTally::Registered()->Spawned();
        const auto it = spawned.find(templateName);
        return it == spawned.end() ? 0 : it->second;
    }

    // A hero that neither dies nor runs out of time, so the run goes on as long as the test.
    void KeepHeroAlive()
    {
        auto* game = gm::GameManager::Registered();
        game->TimeLeft = game->TotalSeconds;
        if (auto* hero = dynamic_cast<gm::Player*>(game->SingletonPlayer.Get()))
            hero->OnPickupHealth(hero->TotalHealth);
    }
};
} // namespace

// Every copy is made with the scene, switched off; none is made while the run goes on.
TEST_F(LevelTest, PoolsAreFilledBeforeTheRunAndDoNotGrow)
{
    std::vector<gm::ScoredMultipleObjectPooler*> pools;
    std::size_t copies = 0;
    for (gm::Component* c : engine.AllComponents())
        if (auto* p = dynamic_cast<gm::ScoredMultipleObjectPooler*>(c))
        {
            pools.push_back(p);
            copies += p->PooledObjects().size();
            for (const auto& o : p->PooledObjects())
                EXPECT_FALSE(o->ActiveSelf()) << o->Name();
        }
    ASSERT_EQ(pools.size(), 9u)
        << "props, coins, pickups, three zombie waves, barricades, drones and rockets";
    for (int i = 0; i < 900; ++i)
    {
        KeepHeroAlive();
        Frames(1);
    }
    std::size_t after = 0;
    for (auto* p : pools)
        after += p->PooledObjects().size();
    EXPECT_EQ(after, copies);
}

// Green zombies come from the start, blue ones only after 60 m; street props and coin rows
// stream in all along.
TEST_F(LevelTest, TheFirstStretchBringsItsContentByDistance)
{
    auto* level = gm::LevelManager::Registered();
    while (level->DistanceTraveled < 55.0f && engine.GetTime().FrameCount() < 5000)
    {
        KeepHeroAlive();
        Frames(1);
    }
    EXPECT_GT(Count("GreenZombie"), 0);
    EXPECT_EQ(Count("BlueZombie"), 0);
    EXPECT_GT(Count("StreetLamp") + Count("CarWreck") + Count("TrashBin"), 5);
    EXPECT_GT(Count("CoinRowLow") + Count("CoinRowHigh") + Count("CoinArc"), 0);
    while (level->DistanceTraveled < 200.0f && engine.GetTime().FrameCount() < 10000)
    {
        KeepHeroAlive();
        Frames(1);
    }
    EXPECT_GT(Count("BlueZombie"), 0);
}

// Each street prop is placed its configured gap past the one before, all along the run: the
// pool never runs dry, which would leave the spacing to whenever a copy comes free.
TEST_F(LevelTest, StreetPropsFollowOneAnotherAtTheConfiguredGaps)
{
    gm::ScoredMultipleObjectPooler* props = nullptr;
    for (gm::Component* c : engine.AllComponents())
        if (auto* p = dynamic_cast<gm::ScoredMultipleObjectPooler*>(c);
            p && p->GetGameObject().Name() == "Props")
            props = p;
    ASSERT_NE(props, nullptr);
    // The hero on the road takes the points chips lying among the props, which restarts the
    // chain from the spawner: a gap of the chain's own making, not the pool's.
    props->EnableObjects("PointsChip", false);
    std::vector<bool> wasActive(props->PooledObjects().size(), false);
    auto* level = gm::LevelManager::Registered();
    int placed = 0;
    while (level->DistanceTraveled < 160.0f && engine.GetTime().FrameCount() < 20000)
    {
        KeepHeroAlive();
        Frames(1);
        const auto& copies = props->PooledObjects();
        for (std::size_t i = 0; i < copies.size(); ++i)
        {
            const bool active = copies[i]->ActiveSelf();
            if (active && !wasActive[i])
            {
                const gm::Bounds b = copies[i]->GetComponent<gm::Poolable>()->GetBounds();
                // The one before it is the active prop furthest along the street.
                float previousEnd = -1e9f;
                for (std::size_t j = 0; j < copies.size(); ++j)
                    if (j != i && copies[j]->ActiveSelf())
                        previousEnd = std::max(previousEnd,
                                               copies[j]->GetComponent<gm::Poolable>()->GetBounds().Max().x);
                if (previousEnd > -1e9f)
                {
                    ++placed;
                    // The spawner moves a new prop one frame on at once, which the one before
                    // may or may not have made yet this frame.
                    const float gap = b.Min().x - previousEnd;
                    const float frame = level->Speed / 30.0f;
                    EXPECT_GE(gap, gm::tuning::level::kPropGapMin - frame - 0.01f) << copies[i]->Name();
                    EXPECT_LE(gap, gm::tuning::level::kPropGapMax + 0.01f) << copies[i]->Name();
                }
            }
            wasActive[i] = active;
        }
    }
    EXPECT_GT(placed, 40);
}
