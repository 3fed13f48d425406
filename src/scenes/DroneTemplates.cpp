/*
 * Builds the flying enemies and their shots: a shooting drone, a kamikaze drone, the boss's group
 * of three, the rocket and the drone bullet. BuildDrone makes every drone, with flags for diving
 * and for flying on through a world pause, and the group calls it once for each child.
 * BuildEnemyShot is the common recipe for enemy bullets, filled from a definition. The collision
 * rules between layers belong to the physics world and not to a template, so LetEnemyShotsThrough
 * has to be called for the scene where the shots fly.
 */
#include "scenes/DroneTemplates.h"

#include "enemies/DroneGroup.h"
#include "enemies/Rocket.h"
#include "enemies/SecurityDrone.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/ChildObject.h"
#include "scenes/HazardEffects.h"
#include "scenes/HazardTuning.h"
#include "scenes/ScrollingBody.h"
#include "scenes/SparkLook.h"
#include "scenes/art/EnemyArt.h"
#include "scenes/art/Palette.h"
#include "weapons/Bullet.h"
#include "weapons/BulletDamageSource.h"

namespace gm::hazards
{
namespace
{
// The red glow of a drone about to blow up: a pulse every 0.25 s.
GameObject& AddDetonateWarning(GameObject& root)
{
    GameObject& warning = ChildObject(root, "DetonateVfx", Vec3(0.0f));
    warning.SetLayer(Layers::kNoCollisions);
    warning.AddConfigured<ParticleSystem>(
        [](ParticleSystem& p)
        {
            // Each loop emits one particle at its start. It lives 0.22 s of the 0.25 s cycle, so
            // the glow goes dark for about 0.03 s between pulses.
            p.Main.Duration = 0.25f;
            p.Main.Loop = true;
            // Without speed the glow stays where it is born and only shrinks to half its size of
            // 2.2.
            p.Main.StartSpeedMin = p.Main.StartSpeedMax = 0.0f;
            p.Main.StartSizeMin = p.Main.StartSizeMax = 2.2f;
            p.Main.StartLifetimeMin = p.Main.StartLifetimeMax = 0.22f;
            p.Main.StartColor = art::palette::kDanger.WithAlpha(0.85f);
            p.Main.MaxParticles = 4;
            p.Emission.RateOverTime = 0.0f;
            p.Emission.Bursts = {{0.0f, 1}};
            p.Shape.Angle = 0.0f;
            p.OverLifetime.EndSizeFactor = 0.5f;
        });
    AddSparkLook(warning);
    // Stays off until the drone is about to blow up; the drone component gets the object as
    // DetonateVfx.
    warning.SetActive(false);
    return warning;
}

// `root` may be a template's own root or a child in a group, since everything is added relative to
// it. `kamikaze` changes the damage, self-destruction and colour; `ignorePause` goes to the
// scroller only.
void BuildDrone(GameObject& root, bool kamikaze, bool ignorePause)
{
    using namespace tuning::drone;
    AddUprightKinematicBody(root, "Enemy", Layers::kEnemies);
    root.AddConfigured<CircleCollider2D>([](CircleCollider2D& c) { c.SetRadius(kRadius); });
    AddScrolling(root, kSpeed, tuning::hazards::kRecycleMargin, ignorePause);
    GameObject& body = ChildObject(root, "Skeleton", Vec3(0.0f));
    auto& skeleton = body.AddConfigured<SkeletonAnimation>(
        [](SkeletonAnimation& s)
        {
            s.SetSkeletonData(art::DroneSkeleton());
            s.SortingLayer = SortingLayers::kDefault;
            s.SortingOrder = 6;
            s.Loop = true;
            s.SetAnimationName("Fly");
        });
    GameObject& warning = AddDetonateWarning(root);
    root.AddConfigured<SecurityDrone>(
        [&](SecurityDrone& d)
        {
            d.EnemyType = EEnemyType::SecurityDrone;
            d.TotalHealth = kTotalHealth;
            d.DeathTimeBonus = kDeathTimeBonus;
            d.IsAttacker = true;
            d.AttackRange = kBlastRange;
            // One field carries the damage of either attack: the blast for a kamikaze, a bullet
            // for a shooting drone.
            d.DamageByAttack = kamikaze ? kBlastDamage : kBulletDamage;
            d.SkeletonAnimation = skeleton;
            d.DefaultAnimation = "Fly";
            d.DeathAnimation = "Death";
            // It drifts on with the world while it falls.
            d.StationarySpeed = 10.0f;
            d.HitSound = SoundLibrary::Find("Hit");
            d.DeathSound = SoundLibrary::Find("Explosion");
            d.HitVfx = &hazardfx::HitSparks();
            d.FireSound = SoundLibrary::Find("Laser");
            // Only the template is referred to here.
            d.BulletTemplate = &DroneBullet();
            d.FireInterval = kFireInterval;
            d.FirePossibility = kFirePossibility;
            d.SelfDestruction = kamikaze;
            d.DetonateVfx = warning;
            // The skeleton doubles as the renderer, so the hue shift below colours the whole
            // animated body.
            d.DroneMesh = Handle<Renderer>(&skeleton);
            // The kamikaze is turned red and a little brighter.
            d.ColorAdjustHue = kamikaze ? Color(0.72f, 0.25f, 0.05f, 1.0f) : Color::Black();
        });
}
} // namespace

const Template& Drone()
{
    static const Template t{"SecurityDrone", [](GameObject& root) { BuildDrone(root, false, false); }};
    return t;
}

const Template& KamikazeDrone()
{
    static const Template t{"KamikazeDrone", [](GameObject& root) { BuildDrone(root, true, false); }};
    return t;
}

// The root has no body or scroller of its own; each of the three drones moves itself and can be
// shot down singly.
const Template& DroneGroup()
{
    static const Template t{
        "DroneGroup", [](GameObject& root)
        {
            // The first place is the leader's, and the wings follow 1.6 to the right, 1.3 above
            // and below. The order matters because index 0 becomes the kamikaze.
            const Vec3 places[] = {{0.0f, 0.0f, 0.0f}, {1.6f, 1.3f, 0.0f}, {1.6f, -1.3f, 0.0f}};
            for (int i = 0; i < 3; ++i)
            {
                GameObject& drone = ChildObject(root, "BossDrone", places[i]);
                // The middle one dives in; the wings keep shooting.
                BuildDrone(drone, i == 0, true);
            }
            // Added once the three drones exist under the root. The `gm::` picks the component, as
            // the plain name here is this template function.
            root.AddComponent<gm::DroneGroup>();
        }};
    return t;
}

// Shared by the drone's bullet and the boss's shot. `def.speed` is given as a positive number and
// turned round below.
void BuildEnemyShot(GameObject& root, const EnemyShotDef& def)
{
    root.SetTag("EnemyBullet");
    root.SetLayer(kEnemyShotLayer);
    root.AddConfigured<Rigidbody2D>(
        [](Rigidbody2D& rb)
        {
            // Without gravity and with its rotation frozen, the shot keeps the line it was aimed
            // along.
            rb.SetGravityScale(0.0f);
            rb.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
            // A small fast shot could pass a thin collider between two physics steps; continuous
            // detection sweeps its path and catches the hit.
            rb.SetCollisionDetection(CollisionDetectionMode2D::Continuous);
        });
    root.AddConfigured<CircleCollider2D>([&](CircleCollider2D& c) { c.SetRadius(def.radius); });
    root.AddConfigured<Bullet>(
        [&](Bullet& b)
        {
            b.BulletName = def.name;
            // Marks the bullet as hostile, alongside the tag and layer set above.
            b.IsEnemyBullet = true;
            // Enemy shots are aimed with their tail along the right axis: they fly backwards
            // along it, toward the hero.
            b.Speed = -def.speed;
            b.DestroyTime = def.lifetime;
            b.HitVfx = &hazardfx::HitSparks();
        });
    // Records who fired, so a hit can be put down to the right kind of enemy.
    root.AddConfigured<BulletDamageSource>([&](BulletDamageSource& s) { s.Source = def.source; });
    auto& sprite = root.AddComponent<SpriteRenderer>();
    sprite.Sprite = art::LaserShotSprite();
    // The shot flies backwards along its right axis, so the picture is mirrored to point the way
    // it travels.
    sprite.FlipX = true;
    sprite.Color = def.color;
    sprite.Size = def.size;
    sprite.SortingLayer = SortingLayers::kEffects;
}

const Template& DroneBullet()
{
    static const Template t{"DroneBullet", [](GameObject& root)
                            {
                                using namespace tuning::drone;
                                BuildEnemyShot(root,
                                               {.name = "DroneBullet",
                                                .radius = 0.14f,
                                                .speed = kBulletSpeed,
                                                .lifetime = kBulletLifetime,
                                                .source = BulletDamageSource::BulletSource::SecurityDrone,
                                                .color = art::palette::kNeonCyan,
                                                .size = Vec2(0.55f, 0.18f)});
                            }};
    return t;
}

// Applies to the given scene's physics world, for whole layers, so one call covers every shot made
// there.
void LetEnemyShotsThrough(Scene& scene)
{
    PhysicsWorld& physics = PhysicsWorld::Of(scene);
    // The list includes the shots' own layer, so they also pass through each other, as well as
    // through enemies and the hero's bullets.
    for (int layer : {Layers::kEnemies, Layers::kBullets, kEnemyShotLayer})
        physics.IgnoreLayerCollision(kEnemyShotLayer, layer);
    // A shot strikes the hero without shoving it: a kinematic shot would carry the robot along
    // at its own speed, and in the air nothing pulls it back to its place.
    physics.SetLayersPush(kEnemyShotLayer, Layers::kPlayer, false);
}

// Two triggers of the same size cover the rocket: one on the enemy layer to be shot at, and one on
// a child in the default layer to feel the hero.
const Template& Rocket()
{
    static const Template t{"Rocket", [](GameObject& root)
                            {
                                using namespace tuning::rocket;
                                AddUprightKinematicBody(root, "Enemy", Layers::kEnemies);
                                // The beam's target; enemies and the hero pass through each other, so the
                                // touch that sets it off is a fuse of its own below.
                                root.AddConfigured<BoxCollider2D>(
                                    [](BoxCollider2D& c)
                                    {
                                        c.SetSize(kColliderSize);
                                        c.SetIsTrigger(true);
                                    });
                                // Self-propelled: it goes on flying while the mini boss halts the world.
                                AddScrolling(root, kSpeed, tuning::hazards::kRecycleMargin, true);
                                // The fuse has no body of its own, so its collider belongs to the
                                // rocket's body and moves with it. The separate object is needed
                                // because a layer is set per object.
                                GameObject& fuse = ChildObject(root, "Fuse", Vec3(0.0f));
                                fuse.SetLayer(Layers::kDefault);
                                fuse.AddConfigured<BoxCollider2D>(
                                    [](BoxCollider2D& c)
                                    {
                                        c.SetSize(kColliderSize);
                                        c.SetIsTrigger(true);
                                    });
                                auto& sprite = root.AddComponent<SpriteRenderer>();
                                sprite.Sprite = art::RocketSprite();
                                sprite.Size = Vec2(1.6f, 0.5f);
                                sprite.SortingLayer = SortingLayers::kDefault;
                                sprite.SortingOrder = 7;
                                // The rocket flies left, so its flame sits at the right: 0.78 is
                                // nearly half of the 1.6 length. Its order of 6 tucks it behind
                                // the rocket's 7.
                                GameObject& flame = ChildObject(root, "Flame", Vec3(0.78f, 0.0f, 0.0f));
                                auto& f = flame.AddComponent<SpriteRenderer>();
                                f.Sprite = art::RocketFlameSprite();
                                f.Size = Vec2(0.9f, 0.42f);
                                f.SortingLayer = SortingLayers::kDefault;
                                f.SortingOrder = 6;
                                root.AddConfigured<gm::Rocket>(
                                    [](gm::Rocket& r)
                                    {
                                        r.EnemyType = EEnemyType::Rocket;
                                        r.TotalHealth = kTotalHealth;
                                        r.DeathTimeBonus = kDeathTimeBonus;
                                        // The rocket makes no attacks in the way the drones do;
                                        // its harm is the explosion's, set next.
                                        r.IsAttacker = false;
                                        r.ExplodeDamage = kExplodeDamage;
                                        // The delay, the warning's length and its distance from
                                        // the right edge are tuned together with the warning
                                        // effect and sound below, which announce the rocket.
                                        r.FlyDelay = kFlyDelay;
                                        r.WarningDuration = kWarningDuration;
                                        r.WarningPaddingRight = kWarningPaddingRight;
                                        r.WarningVfx = &hazardfx::RocketWarning();
                                        r.WarningSound = SoundLibrary::Find("RobotBlip2");
                                        r.FlySound = SoundLibrary::Find("JetPackLoop");
                                        r.ExplodeSound = SoundLibrary::Find("Explosion");
                                        r.DeathSound = SoundLibrary::Find("Explosion");
                                        r.HitVfx = &hazardfx::HitSparks();
                                        r.ExplodeVfx = &hazardfx::Explosion();
                                    });
                            }};
    return t;
}
} // namespace gm::hazards
