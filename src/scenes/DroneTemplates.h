#pragma once

#include "platform/Math.h"
#include "platform/render/Color.h"
#include "weapons/BulletDamageSource.h"

namespace gm
{
class GameObject;
class Scene;
struct Template;

// Security drones and rockets of the game scene (tuning in HazardTuning.h).
namespace hazards
{
// A drone that only fires; one that also blows itself up beside the hero (tinted red).
const Template& Drone();
const Template& KamikazeDrone();
// Three drones in a wedge, released by the mini boss: they keep flying while the fight
// halts the world.
const Template& DroneGroup();
// The drones' shot.
const Template& DroneBullet();
const Template& Rocket();

// Enemy shots stop on anything they touch but the hero's bullets, so they fly on a layer of
// their own that passes through enemies and through bullets; this sets that up for a scene.
inline constexpr int kEnemyShotLayer = 2;
void LetEnemyShotsThrough(Scene& scene);

// What tells one enemy shot from another; the rest (layer, tag, body, hit sparks) they share.
struct EnemyShotDef
{
    const char* name = "";
    float radius = 0.14f;
    // World units per second, toward the hero.
    float speed = 0.0f;
    float lifetime = 0.0f;
    BulletDamageSource::BulletSource source = BulletDamageSource::BulletSource::SecurityDrone;
    Color color = Color::White();
    Vec2 size{0.55f, 0.18f};
};
void BuildEnemyShot(GameObject& root, const EnemyShotDef& def);
} // namespace hazards
} // namespace gm
