/*
 * Builds three spawner objects in a scene: one for what stands on the road, one for drones and one
 * for rockets. Group makes and places the object, AddPool gives it the list of templates it may
 * draw from, and a spawner added after the pool decides when to draw. From stamps each entry with
 * the distance it starts at, so the mix grows as the run goes on. Road and air are paced by
 * distance, rockets by time.
 */
#include "scenes/Hazards.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "scenes/BarricadeTemplates.h"
#include "scenes/BossTemplates.h"
#include "scenes/DroneTemplates.h"
#include "scenes/HazardTuning.h"
#include "scenes/Tuning.h"
#include "world/DistanceSpawner.h"
#include "world/ScoredMultipleObjectPooler.h"
#include "world/SpawnerAutoEnabler.h"
#include "world/TimedSpawner.h"

#include <limits>
#include <vector>

namespace gm
{
namespace
{
using Entry = ScoredMultipleObjectPoolerObject;
constexpr int kHazardsForever = std::numeric_limits<int>::max();

// The entry stores the template's address, not a copy, so `t` must outlive the pool it ends up in;
// a temporary passed here would leave a dangling pointer.
Entry From(const Template& t, int copies, int fromMetres)
{
    Entry e;
    e.ObjectToPool = &t;
    e.PoolSize = copies;
    e.MinimumScore = fromMetres;
    e.MaximumScore = kHazardsForever;
    return e;
}

ScoredMultipleObjectPooler& AddPool(GameObject& group, std::vector<Entry> entries)
{
    // The lambda reaches `entries` by reference and moves it out, so it has to run before this
    // function returns, and just once.
    return group.AddConfigured<ScoredMultipleObjectPooler>([&](ScoredMultipleObjectPooler& p)
                                                           { p.Pool = std::move(entries); });
}

GameObject& Group(Scene& scene, const char* name, const Vec3& at)
{
    GameObject& group = scene.CreateObject(name);
    group.GetTransform().SetPosition(at);
    return group;
}
} // namespace

void AddHazards(Scene& scene)
{
    using namespace tuning::hazards;
    const float road = tuning::kGroundY;
    hazards::LetEnemyShotsThrough(scene);

    // The road: barricades, watersharks, and the mini boss whenever its panel falls due.
    GameObject& ground = Group(scene, "Barricades", Vec3(kSpawnX, road, 0.0f));
    Entry boss = From(hazards::MiniBoss(), 1, 0);
    // The boss entry starts at 0 metres because the panel distance set on the pool below times it,
    // not its score range; this flag sets it apart from the barricades.
    boss.MiniBossPanel = true;
    auto& groundPool = AddPool(ground, {From(hazards::LaserFence(), 3, kBarricadesFrom),
                                        From(hazards::Spikes(), 3, kBarricadesFrom),
                                        From(hazards::Wall(), 2, kBarricadesFrom + 60),
                                        From(hazards::LaserGate(), 2, kBarricadesFrom + 100),
                                        From(hazards::Watershark(), 2, kWatersharksFrom), boss});
    groundPool.HasMiniBossPanel = true;
    groundPool.MiniBossPanelDistance = kMiniBossEvery;
    ground.AddConfigured<DistanceSpawner>(
        [](DistanceSpawner& s)
        {
            s.MinimumGap = Vec3(kGroundGapMin, 0.0f, 0.0f);
            s.MaximumGap = Vec3(kGroundGapMax, 0.0f, 0.0f);
        });

    // The air: drones at any height of the flying band.
    GameObject& air = Group(scene, "Drones", Vec3(kSpawnX, road, 0.0f));
    AddPool(air, {From(hazards::Drone(), 4, kDronesFrom), From(hazards::KamikazeDrone(), 3, kKamikazesFrom)});
    air.AddConfigured<DistanceSpawner>(
        [](DistanceSpawner& s)
        {
            s.MinimumGap = Vec3(kAirGapMin, kAirLowY, 0.0f);
            s.MaximumGap = Vec3(kAirGapMax, kAirHighY, 0.0f);
            // The clamps repeat the y limits of the gaps above, so change both pairs together.
            s.MinimumYClamp = kAirLowY;
            s.MaximumYClamp = kAirHighY;
        });

    // Rockets wait just past the right edge, now and then, once the run has gone far enough.
    GameObject& rockets = Group(scene, "Rockets", Vec3(kSpawnX + tuning::rocket::kHangX, road, 0.0f));
    AddPool(rockets, {From(hazards::Rocket(), 2, kRocketsFrom)});
    rockets.AddConfigured<TimedSpawner>(
        [](TimedSpawner& s)
        {
            s.MinSpawnTime = kRocketGapMin;
            s.MaxSpawnTime = kRocketGapMax;
            s.MinPosition = Vec3(0.0f, kAirLowY, 0.0f);
            s.MaxPosition = Vec3(0.0f, kAirHighY - 1.0f, 0.0f);
        });
    rockets.AddConfigured<SpawnerAutoEnabler>(
        [](SpawnerAutoEnabler& e)
        {
            // The same kRocketsFrom opens the pool entry above and this enabler. Keep the two
            // equal: an earlier enabler would run the timer while the pool has no entry in range.
            e.DelayType = SpawnerAutoEnabler::Type::Distance;
            e.DelayAmount = static_cast<float>(kRocketsFrom);
        });
}
} // namespace gm
