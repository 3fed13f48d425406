/*
 * Builds the mini boss and the shot its cannon fires. BuildMiniBoss gives the root its body,
 * collider, scrolling and music, then hangs the skeleton, gun, drone hatch, health bar and stomp
 * wave under it as children. The two components that drive them, BossPose and MiniBoss, are added
 * last because they take references to those children. The boss reaches its drones and its shot
 * through their templates, and the variants give each meeting its colour, aim and damage.
 */
#include "scenes/BossTemplates.h"

#include "enemies/MiniBoss.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/BossPose.h"
#include "scenes/ChildObject.h"
#include "scenes/DroneTemplates.h"
#include "scenes/HazardEffects.h"
#include "scenes/HazardTuning.h"
#include "scenes/ScrollingBody.h"
#include "scenes/SparkLook.h"
#include "scenes/art/EnemyArt.h"
#include "scenes/art/Palette.h"
#include "scenes/art/UiArt.h"
#include "weapons/Bullet.h"
#include "weapons/BulletDamageSource.h"
#include "world/MovingObject.h"

namespace gm::hazards
{
namespace
{
// Where the skeleton's cannon turns, and how far its muzzle sits along the barrel.
constexpr Vec3 kGunPivot{-0.85f, 2.75f, 0.0f};
// Measured along the gun's local y axis, so the muzzle swings round the pivot as the gun turns.
constexpr float kMuzzle = 1.6f;
constexpr Vec3 kHatch{0.75f, 3.7f, 0.0f};
constexpr Vec2 kHealthBarSize{2.6f, 0.3f};
constexpr float kHealthBarY = 5.1f;

// The first boss of a run is the plain grey one; the second aims; later ones draw among the
// stronger aiming colours.
std::vector<MiniBossVariant> Variants()
{
    // The four entries climb in damage by steps of 4: the base laser damage, then 4, 8 and 12
    // more. The first two are marked Ordered and come in sequence; the last two leave that flag at
    // its default. Entry 0 also keeps the default aim and hue, which makes it the plain boss.
    std::vector<MiniBossVariant> v(4);
    v[0].Ordered = true;
    v[0].BulletDamage = tuning::boss::kLaserDamage;
    v[1].Ordered = true;
    v[1].AutoAim = true;
    v[1].HueShift = Color(0.55f, 0.15f, 0.0f, 1.0f);
    v[1].BulletDamage = tuning::boss::kLaserDamage + 4.0f;
    v[2].AutoAim = true;
    v[2].HueShift = Color(0.3f, 0.3f, 0.05f, 1.0f);
    v[2].BulletDamage = tuning::boss::kLaserDamage + 8.0f;
    v[3].AutoAim = true;
    v[3].HueShift = Color(0.8f, 0.35f, 0.0f, 1.0f);
    v[3].BulletDamage = tuning::boss::kLaserDamage + 12.0f;
    v[3].Preview = true;
    return v;
}

// Builds the shock wave once as a child and leaves it switched off, so the boss can reuse the same
// object for its stomps.
GameObject& AddStompWave(GameObject& root)
{
    GameObject& wave = ChildObject(root, "StompVfx", Vec3(-0.6f, 0.1f, 0.0f));
    wave.SetLayer(Layers::kNoCollisions);
    wave.AddConfigured<ParticleSystem>(
        [](ParticleSystem& p)
        {
            // One run lasts as long as the stomp and doesn't loop. At 60 particles a second living
            // at most 1.4 s, about 84 are alive at once, well under the cap of 160.
            p.Main.Duration = tuning::boss::kStompSeconds;
            p.Main.Loop = false;
            p.Main.StartSpeedMin = 9.0f;
            p.Main.StartSpeedMax = 14.0f;
            p.Main.StartSizeMin = 0.5f;
            p.Main.StartSizeMax = 1.1f;
            p.Main.StartLifetimeMin = 0.8f;
            p.Main.StartLifetimeMax = 1.4f;
            p.Main.StartColor = art::palette::kNeonCyan.WithAlpha(0.8f);
            // In world space, particles already thrown keep their own course even when the boss
            // moves on.
            p.Main.Space = ParticleSystem::SimulationSpace::World;
            p.Main.MaxParticles = 160;
            p.Emission.RateOverTime = 60.0f;
            // The wave runs left along the road, the way the boss faces. At 9 to 14 units a second
            // for 0.8 to 1.4 s, a particle gets roughly 7 to 20 units far.
            p.Shape.Direction = Vec3(-1.0f, 0.0f, 0.0f);
            p.Shape.Angle = 6.0f;
            p.OverLifetime.EndTint = art::palette::kNeonCyan.WithAlpha(0.0f);
            p.OverLifetime.EndSizeFactor = 2.0f;
        });
    AddSparkLook(wave);
    wave.SetActive(false);
    return wave;
}

void BuildMiniBoss(GameObject& root)
{
    using namespace tuning::boss;
    AddUprightKinematicBody(root, "Enemy", Layers::kEnemies);
    root.AddConfigured<BoxCollider2D>(
        [](BoxCollider2D& c)
        {
            c.SetSize(kColliderSize);
            // Half the height is added so that the box stands on the root's origin, which lies
            // between the feet.
            c.SetOffset(Vec2(0.2f, kColliderSize.y * 0.5f));
        });
    // The mover is kept because BossPose reads its speed and movement to choose between walking
    // and idling.
    auto& mover = AddScrolling(root, kSpeed, tuning::hazards::kRecycleMargin);
    root.AddConfigured<AudioSource>(
        [](AudioSource& music)
        {
            music.Clip = SoundLibrary::Find("BossMusic");
            music.Loop = true;
        });

    GameObject& body = ChildObject(root, "Skeleton", Vec3(0.0f));
    auto& skeleton = body.AddConfigured<SkeletonAnimation>(
        [](SkeletonAnimation& s)
        {
            s.SetSkeletonData(art::MiniBossSkeleton());
            s.SortingLayer = SortingLayers::kDefault;
            s.SortingOrder = 4;
            s.Loop = true;
            s.SetAnimationName("Walk");
        });
    GameObject& gun = ChildObject(root, "Gun", kGunPivot);
    // At 90 degrees the gun's local up points left, straight ahead. The muzzle, 1.6 up the barrel,
    // then lies at about (-2.45, 2.75) from the root. BossPose subtracts the same 90, so the
    // cannon bone is unturned at this angle.
    gun.GetTransform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 90.0f));
    GameObject& muzzle = ChildObject(gun, "LaserSpawnLocation", Vec3(0.0f, kMuzzle, 0.0f));
    GameObject& hatch = ChildObject(root, "DroneSpawnLocation", kHatch);

    GameObject& bar = ChildObject(root, "HealthBarCanvas", Vec3(0.0f, kHealthBarY, 0.0f));
    auto& frame = ChildObject(bar, "Frame", Vec3(0.0f)).AddComponent<SpriteRenderer>();
    frame.Sprite = art::GaugeFrameSprite();
    frame.Size = kHealthBarSize;
    frame.SortingLayer = SortingLayers::kForeground;
    frame.SortingOrder = 20;
    auto& fill = ChildObject(bar, "Fill", Vec3(0.0f)).AddComponent<SpriteRenderer>();
    fill.Sprite = art::GaugeFillSprite();
    // The fill is inset to about 2.44 by 0.18 inside the 2.6 by 0.3 frame, and its order of 21
    // draws it over the frame's 20.
    fill.Size = kHealthBarSize * Vec2(0.94f, 0.6f);
    fill.Color = art::palette::kDanger;
    fill.SortingLayer = SortingLayers::kForeground;
    fill.SortingOrder = 21;

    GameObject& wave = AddStompWave(root);
    root.AddConfigured<BossPose>(
        [&](BossPose& pose)
        {
            pose.Skeleton = skeleton;
            pose.Gun = gun;
            pose.Mover = mover;
        });
    // Must come after the children above, since the component is given the skeleton, gun, muzzle,
    // hatch, bar and wave.
    root.AddConfigured<gm::MiniBoss>(
        [&](gm::MiniBoss& b)
        {
            b.EnemyType = EEnemyType::MiniBoss;
            b.TotalHealth = kTotalHealth;
            b.DeathTimeBonus = kDeathTimeBonus;
            b.IsAttacker = true;
            b.AttackRange = kStopDistance;
            b.DamageByAttack = kStompDamage;
            b.AttackInterval = {kAttackIntervalMin, kAttackIntervalMax};
            b.HitSound = SoundLibrary::Find("Hit");
            b.DeathSound = SoundLibrary::Find("Explosion");
            b.HitVfx = &hazardfx::HitSparks();
            b.SkeletonAnimation = skeleton;
            // BossPose swaps only between its walk and idle animations, so this name has to match
            // its WalkAnimation. The stomp, laser, drone and death animations are left to play
            // undisturbed.
            b.DefaultAnimation = "Walk";
            b.AttackAnimation = "Stomp";
            b.DeathAnimation = "Death";
            // Equal to the speed that BossPose treats as standing, so the boss idles while it is
            // held at this pace.
            b.StationarySpeed = 10.0f;
            b.ShoutSounds = {SoundLibrary::Find("RobotBlip1"), SoundLibrary::Find("RobotBlip3")};
            b.healthBarImage = fill;
            b.HealthBarCanvas = bar;
            b.StompSound = SoundLibrary::Find("Explosion");
            b.DroneSpawnSound = SoundLibrary::Find("RobotBlip2");
            b.LaserSound = SoundLibrary::Find("Laser");
            b.DroneSpawning = &hazards::DroneGroup();
            b.DroneSpawnLocation = hatch;
            b.LaserBullet = &BossShot();
            b.LaserSpawnLocation = muzzle;
            b.ExplosionVfx = &hazardfx::BigExplosion();
            b.StompVfx = wave;
            b.LaserDamage = kLaserDamage;
            // The skeleton is itself the renderer, so the same component serves here as the mesh
            // to tint and above as the animation.
            b.MiniBossMeshRenderer = Handle<Renderer>(&skeleton);
            b.DroneSpawningAnimation = "DroneSpawn";
            b.LaserAnimation = "Laser";
            // These are events inside the animations, separate from the animation names above even
            // where the words are the same. They must match the skeleton data.
            b.DroneSpawnEvent = "DroneSpawn";
            b.LaserStartEvent = "LaserStart";
            b.StompEvent = "Stomp";
            b.DeathEndEvent = "DeathEnd";
            b.GunTransform = gun;
            b.Variants = Variants();
        });
}
} // namespace

const Template& MiniBoss()
{
    static const Template t{"MiniBoss", BuildMiniBoss};
    return t;
}

// Uses the shared enemy shot builder, so it flies and collides like a drone's bullet. The source
// marks it as the mini boss's, and the red colour and larger size set it apart.
const Template& BossShot()
{
    static const Template t{"BossShot", [](GameObject& root)
                            {
                                using namespace tuning::boss;
                                BuildEnemyShot(root, {.name = "BossShot",
                                                      .radius = 0.22f,
                                                      .speed = kShotSpeed,
                                                      .lifetime = kShotLifetime,
                                                      .source = BulletDamageSource::BulletSource::MiniBoss,
                                                      .color = art::palette::kDanger,
                                                      .size = Vec2(1.1f, 0.3f)});
                            }};
    return t;
}
} // namespace gm::hazards
