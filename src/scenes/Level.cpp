/*
 * Fills a scene with everything the run meets, one spawner group per kind of thing. AddGroup makes
 * an object with a pool and a distance spawner, SetGap sets the spacing, and the AddX functions
 * supply the template lists and start distances. Zombies get one group per wave, switched on and
 * removed by distance. AddLevel sets the collision rules first, then adds the groups and finally
 * the hazards.
 */
#include "scenes/Level.h"

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/Hazards.h"
#include "scenes/LevelTuning.h"
#include "scenes/PickupTemplates.h"
#include "scenes/SceneryTemplates.h"
#include "scenes/Tuning.h"
#include "world/DistanceSpawner.h"
#include "world/ScoredMultipleObjectPooler.h"
#include "world/SpawnerAutoDestroyer.h"
#include "world/SpawnerAutoEnabler.h"
#include "world/WorldTally.h"

#include <limits>

namespace gm
{
namespace
{
using Entry = ScoredMultipleObjectPoolerObject;
constexpr int kForever = std::numeric_limits<int>::max();

// A spawner group: a scene object with its pool and a distance spawner at `y`.
DistanceSpawner& AddGroup(Scene& scene, const char* name, float y, std::vector<Entry> entries)
{
    GameObject& group = scene.CreateObject(name);
    group.GetTransform().SetPosition(Vec3(tuning::level::kSpawnX, y, 0.0f));
    // The pool goes on before the spawner that draws from it. The lambda moves from `entries` by
    // reference, so it has to run within this call.
    group.AddConfigured<ScoredMultipleObjectPooler>([&](ScoredMultipleObjectPooler& p)
                                                    { p.Pool = std::move(entries); });
    return group.AddComponent<DistanceSpawner>();
}

// The y range doubles as the clamp, so heights stay within it. Left at zero, both keep spawns at
// the group's own height.
void SetGap(DistanceSpawner& s, float minX, float maxX, float minY = 0.0f, float maxY = 0.0f)
{
    s.MinimumGap = Vec3(minX, minY, 0.0f);
    s.MaximumGap = Vec3(maxX, maxY, 0.0f);
    s.MinimumYClamp = minY;
    s.MaximumYClamp = maxY;
}

void AddScenery(Scene& scene)
{
    using namespace tuning::level;
    auto& s = AddGroup(scene, "Props", tuning::kGroundY,
                       {{&StreetLampTemplate(), kStreetLampCopies, false, true, 0, kForever},
                        {&CarWreckTemplate(), kCarWreckCopies, false, true, 0, kForever},
                        {&TrashBinTemplate(), kTrashBinCopies, false, true, 0, kForever},
                        {&PointsChipTemplate(), kPointsChipCopies, false, true, kPointsChipsFrom, kForever}});
    SetGap(s, kPropGapMin, kPropGapMax);
}

void AddCoins(Scene& scene)
{
    using namespace tuning::level;
    // The group sits at the height of the low row and the gap adds 0 up to the difference, so the
    // top is kCoinRowLowY + (kCoinRowHighY - kCoinRowLowY), exactly the high row. Pickups use the
    // same scheme.
    auto& s = AddGroup(scene, "Coins", tuning::kGroundY + kCoinRowLowY,
                       {{&CoinRowLowTemplate(), 2, false, true, 0, kForever},
                        {&CoinRowHighTemplate(), 2, false, true, 0, kForever},
                        {&CoinArcTemplate(), 2, false, true, 40, kForever}});
    SetGap(s, kCoinGapMin, kCoinGapMax, 0.0f, kCoinRowHighY - kCoinRowLowY);
    s.InitialDelay = 3.0f;
}

void AddPickups(Scene& scene)
{
    using namespace tuning::level;
    auto& s = AddGroup(scene, "Pickups", tuning::kGroundY + kPickupLowY,
                       {{&HealthPickupTemplate(), 2, false, true, 0, kForever},
                        {&AntiVirusPickupTemplate(), 2, false, true, 0, kForever},
                        {&WeaponPickupTemplate("Minigun"), 1, false, true, kWeaponsFrom, kForever},
                        {&WeaponPickupTemplate("Shotgun"), 1, false, true, kWeaponsFrom, kForever},
                        {&WeaponPickupTemplate("Laser"), 1, false, true, kWeaponsFrom * 2, kForever},
                        {&SpeedBonusTemplate(), 1, false, true, kSpeedBonusFrom, kForever}});
    SetGap(s, kPickupGapMin, kPickupGapMax, 0.0f, kPickupHighY - kPickupLowY);
    // Longer than the 3.0 given to the coins, so coins can come before the first pickup.
    s.InitialDelay = 8.0f;
}

void AddZombies(Scene& scene)
{
    using namespace tuning::level;
    // Each wave is its own group with its own pool, so waves whose ranges overlap spawn side by
    // side, each at its own spacing.
    for (const Wave& wave : kWaves)
    {
        auto& s =
            AddGroup(scene, wave.name, tuning::kGroundY,
                     {{&GreenZombieTemplate(), wave.greenCopies, false, true, 0, kForever},
                      {&BlueZombieTemplate(), wave.blueCopies, false, true, wave.blueFromMetres, kForever}});
        SetGap(s, wave.gapMin, wave.gapMax);
        s.InitialDelay = kFirstZombieDelay;
        GameObject& group = s.GetGameObject();
        // A start of 0 means the wave is active from the beginning and needs no enabler.
        if (wave.fromMetres > 0)
            group.AddConfigured<SpawnerAutoEnabler>(
                [&](SpawnerAutoEnabler& e)
                {
                    e.DelayType = SpawnerAutoEnabler::Type::Distance;
                    e.DelayAmount = static_cast<float>(wave.fromMetres);
                });
        // Here 0 means no end. A wave from 0 until 300 metres gets just the destroyer; one from
        // 300 until 0 gets just the enabler and lasts for the rest of the run.
        if (wave.untilMetres > 0)
            group.AddConfigured<SpawnerAutoDestroyer>(
                [&](SpawnerAutoDestroyer& d)
                {
                    d.DestroyType = SpawnerAutoDestroyer::Type::Distance;
                    d.Goal = static_cast<float>(wave.untilMetres);
                });
    }
}
} // namespace

void AddLevel(Scene& scene)
{
    // Enemies walk through the hero (their attacks do the harm) and through each other.
    PhysicsWorld& physics = PhysicsWorld::Of(scene);
    // Ignoring contacts between layers holds for the whole physics world of this scene, so
    // anything else put on the enemy layer also passes through the hero.
    physics.IgnoreLayerCollision(Layers::kEnemies, Layers::kPlayer);
    physics.IgnoreLayerCollision(Layers::kEnemies, Layers::kEnemies);

    // The tally exists before any group is added, so it is in the scene before the first spawn.
    scene.CreateObject("WorldTally").AddComponent<WorldTally>();
    AddScenery(scene);
    AddCoins(scene);
    AddPickups(scene);
    AddZombies(scene);
    // Besides its spawners, this call also lets enemy shots through, so it belongs with the
    // collision rules above.
    AddHazards(scene);
}
} // namespace gm
