/*
 * Assembles two kinds of zombie and the spark a bullet strikes from them, each as a template that
 * pairs a name with a function filling in a root object. The build order matters: BuildBody lays
 * down the body and returns the skeleton, the child objects follow, then the zombie component is
 * added and pointed at them, and last come the child components that need a handle to the finished
 * zombie. ConfigureZombie runs while the zombie component is being set up and fills in what both
 * kinds share. The kinds differ in their tuning namespace, their children and their special
 * attack.
 */
#include "scenes/EnemyTemplates.h"

#include "enemies/BlueZombie.h"
#include "enemies/VomitZombie.h"
#include "enemies/ZombieHead.h"
#include "enemies/ZombieVomit.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/particles/ParticleRenderer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/BoneFollower.h"
#include "scenes/ChildObject.h"
#include "scenes/LevelTuning.h"
#include "scenes/ScrollingBody.h"
#include "scenes/SparkLook.h"
#include "scenes/ZombieTuning.h"
#include "scenes/art/EnemyArt.h"
#include "scenes/art/Palette.h"
#include "scenes/art/PropArt.h"
#include "scenes/art/ZombieArt.h"

namespace gm
{
namespace
{
// What every zombie has: a kinematic body on the Enemies layer that bullets strike, the
// mover, the pool marks and the skeleton. Returns the skeleton.
SkeletonAnimation& BuildBody(GameObject& root, const char* skin, float speed)
{
    using namespace tuning::zombie;
    AddUprightKinematicBody(root, "Enemy", Layers::kEnemies);
    root.AddConfigured<BoxCollider2D>(
        [](BoxCollider2D& c)
        {
            c.SetSize(kColliderSize);
            c.SetOffset(kColliderOffset);
        });
    // The speed is the kind's own, passed in by its builder; the recycle margin is the level's and
    // the same for both kinds.
    AddScrolling(root, speed, tuning::level::kRecycleMargin);
    // The skeleton gets a child of its own, so the drawn part can be handled as an object apart
    // from the root with its body and collider; the green zombie receives it as SkeletonObject.
    GameObject& skeletonObject = ChildObject(root, "Skeleton", Vec3(0.0f));
    return skeletonObject.AddConfigured<SkeletonAnimation>(
        [&](SkeletonAnimation& s)
        {
            s.SetSkeletonData(art::ZombieSkeleton(), skin);
            s.SortingLayer = SortingLayers::kDefault;
            s.SortingOrder = 5;
            s.Loop = true;
            // Must stay the same name as DefaultAnimation in ConfigureZombie, or a zombie would
            // start in another animation than its default.
            s.SetAnimationName("Walk");
        });
}

// Sets only the fields both kinds have; health, ranges, enemy type and the special attack are left
// to the calling builder. It is a template because it works on the concrete zombie class, so a new
// kind must offer all these members to use it.
template <typename Z> void ConfigureZombie(Z& z, SkeletonAnimation& skeleton)
{
    using namespace tuning::zombie;
    z.SkeletonAnimation = skeleton;
    // One component fills both roles: the line above uses it to play animations, this one as the
    // renderer that draws them.
    z.SkeletonMesh = Handle<Renderer>(&skeleton);
    z.DefaultAnimation = "Walk";
    z.AttackAnimation = "Attack";
    z.DeathAnimation = "Death";
    z.StationarySpeed = kStationarySpeed;
    z.MinSecondsBetweenMoans = kMinSecondsBetweenMoans;
    z.MaxSecondsBetweenMoans = kMaxSecondsBetweenMoans;
    z.MoanSounds = {SoundLibrary::Find("ZombieMoan1"), SoundLibrary::Find("ZombieMoan2"),
                    SoundLibrary::Find("ZombieMoan3")};
    z.HitSound = SoundLibrary::Find("Hit");
    z.LaserHitSound = SoundLibrary::Find("Hit");
    // The stored address stays valid because the template is a function-local static that lives
    // until the program ends.
    z.HitVfx = &ZombieHitTemplate();
}

// Both builders read constants of the same names, such as kSpeed and kTotalHealth, so the using
// directive decides whose numbers apply. Opening both tuning namespaces in one function would make
// those names ambiguous.
void BuildGreenZombie(GameObject& root)
{
    using namespace tuning::greenZombie;
    SkeletonAnimation& skeleton = BuildBody(root, "Green", kSpeed);

    // The stream leaves the mouth toward the hero and hurts what it touches there.
    GameObject& vomit = ChildObject(root, "Vomit", Vec3(-0.3f, 1.4f, 0.0f));
    vomit.AddConfigured<ParticleSystem>(
        [](ParticleSystem& p)
        {
            p.Main.Duration = 1.0f;
            p.Main.Loop = true;
            // Lifetime times speed gives the reach before gravity bends the path: from 0.35 * 7 =
            // 2.45 units to 0.55 * 9 = 4.95. Changing either pair changes how far the stream can
            // hit.
            p.Main.StartLifetimeMin = 0.35f;
            p.Main.StartLifetimeMax = 0.55f;
            p.Main.StartSpeedMin = 7.0f;
            p.Main.StartSpeedMax = 9.0f;
            p.Main.StartSizeMin = 0.15f;
            p.Main.StartSizeMax = 0.3f;
            p.Main.StartColor = art::palette::kVomit;
            p.Main.GravityModifier = 0.6f;
            // Drops already in the air keep their own path instead of being dragged along as the
            // zombie moves.
            p.Main.Space = ParticleSystem::SimulationSpace::World;
            // At 40 drops a second living at most 0.55 s, about 22 are alive at once, so the cap
            // does not thin the stream. Raise it along with the rate or the lifetime.
            p.Main.MaxParticles = 48;
            p.Emission.RateOverTime = 40.0f;
            p.Shape.Direction = Vec3(-1.0f, -0.1f, 0.0f);
            p.Shape.Angle = 12.0f;
            p.Collision.Enabled = true;
            // The mask holds the player's layer alone, so drops pass through other zombies and the
            // road.
            p.Collision.CollidesWith = Layers::Mask(Layers::kPlayer);
        });
    AddSparkLook(vomit);

    GameObject& burst = ChildObject(root, "Burst", Vec3(0.0f, 1.0f, 0.0f));
    burst.AddConfigured<ParticleSystem>(
        [](ParticleSystem& p)
        {
            p.Main.Duration = 0.6f;
            p.Main.Loop = false;
            p.Main.StartLifetimeMin = 0.4f;
            p.Main.StartLifetimeMax = 0.8f;
            p.Main.StartSpeedMin = 3.0f;
            p.Main.StartSpeedMax = 7.0f;
            p.Main.StartSizeMin = 0.2f;
            p.Main.StartSizeMax = 0.45f;
            p.Main.StartColor = art::palette::kGreenZombie;
            p.Main.GravityModifier = 1.0f;
            p.Main.Space = ParticleSystem::SimulationSpace::World;
            p.Main.MaxParticles = 40;
            p.Emission.RateOverTime = 0.0f;
            // With the rate at zero, this is the only emission: 30 particles at time 0, within the
            // cap of 40. The longest-lived last 0.8 s, a little beyond the system's 0.6 s
            // duration.
            p.Emission.Bursts = {{0.0f, 30}};
            p.Shape.Direction = Vec3(0.0f, 1.0f, 0.0f);
            p.Shape.Angle = 80.0f;
            p.Shape.Radius = 0.4f;
        });
    AddSparkLook(burst);
    // Relies on the burst already having its renderer, so it has to stay below the setup above.
    burst.GetComponent<ParticleRenderer>()->Flash = true; // the explosion

    GameObject& splat = ChildObject(root, "Splat", Vec3(0.2f, 0.0f, 0.0f));
    splat.AddConfigured<SpriteRenderer>(
        [](SpriteRenderer& r)
        {
            r.Sprite = art::SplatSprite();
            r.SortingLayer = SortingLayers::kDefault;
            // One below the skeleton's order of 5 in the same layer, so the zombie is drawn over
            // its own splat.
            r.SortingOrder = 4;
        });

    // Comes after the three children because the component takes references to them.
    auto& z = root.AddConfigured<VomitZombie>(
        [&](VomitZombie& v)
        {
            ConfigureZombie(v, skeleton);
            v.EnemyType = EEnemyType::VomitZombie;
            v.TotalHealth = kTotalHealth;
            v.DeathTimeBonus = kDeathTimeBonus;
            v.AttackRange = kAttackRange;
            // A per-drop figure, while the stream emits 40 drops a second: tune it together with
            // the emission rate.
            v.DamageByAttack = kDamagePerDrop;
            v.AttackInterval = {kAttackIntervalMin, kAttackIntervalMax};
            v.SpecialAttackAnimation = "SpecialAttack";
            v.SpecialAttackDamage = kLungeDamage;
            v.VomitAttackSound = SoundLibrary::Find("ZombieMoan2");
            v.RunAttackSound = SoundLibrary::Find("ZombieMoan3");
            v.Vomit = vomit;
            v.SkeletonObject = skeleton.GetGameObject();
            v.ExplosionPS = burst;
            v.BloodSplat = splat;
        });
    // Added last, since it needs a handle to the zombie to name it as the source of the attack.
    vomit.AddConfigured<ZombieVomit>([&](ZombieVomit& v) { v.AttackSource = Handle<Enemy>(&z); });
}

void BuildBlueZombie(GameObject& root)
{
    using namespace tuning::blueZombie;
    SkeletonAnimation& skeleton = BuildBody(root, "Blue", kSpeed);
    // An empty child: only its position matters, and it is attached to the root rather than to an
    // animated bone.
    GameObject& anchor = ChildObject(root, "GrabAnchor", kGrabAnchor);

    auto& z = root.AddConfigured<BlueZombie>(
        [&](BlueZombie& b)
        {
            ConfigureZombie(b, skeleton);
            b.EnemyType = EEnemyType::BlueZombie;
            b.TotalHealth = kTotalHealth;
            b.DeathTimeBonus = kDeathTimeBonus;
            b.AttackRange = kAttackRange;
            b.AttackInterval = {kAttackIntervalMin, kAttackIntervalMax};
            b.SpecialAttackAnimation = "SpecialAttack";
            b.GrabMissedAnimation = "GrabMissed";
            b.GrabAnchor = anchor;
            // The same renderer that ConfigureZombie stores in SkeletonMesh; Mesh is a separate
            // field the shared setup does not fill.
            b.Mesh = Handle<Renderer>(&skeleton);
            b.SpecialAttackDamage = kHeadDamage;
            // The head toss has a range of its own, apart from the AttackRange set above.
            b.SpecialAttackDistance = kHeadTossRange;
            b.GrappleAttackSound = SoundLibrary::Find("ZombieMoan1");
            b.HeadTossAttackSound = SoundLibrary::Find("ZombieMoan3");
        });

    // The head's trigger travels with the animated head; a kinematic body of its own lets it
    // touch the hero while the zombie's body passes through.
    // On the default layer: enemies pass through the hero, the head must not.
    GameObject& head = ChildObject(root, "Head", Vec3(0.0f, 1.6f, 0.0f));
    head.SetLayer(Layers::kDefault);
    head.AddConfigured<Rigidbody2D>([](Rigidbody2D& rb) { rb.SetBodyType(RigidbodyType2D::Kinematic); });
    head.AddConfigured<CircleCollider2D>(
        [](CircleCollider2D& c)
        {
            c.SetRadius(0.3f);
            c.SetIsTrigger(true);
        });
    head.AddConfigured<BoneFollower>(
        [&](BoneFollower& f)
        {
            f.Skeleton = skeleton;
            // The bone is looked up by name, so this must match a bone of the skeleton that
            // BuildBody loads.
            f.BoneName = "head";
        });
    // Names the zombie as the source of the head's damage, so it has to wait until the zombie
    // component exists.
    head.AddConfigured<ZombieHead>([&](ZombieHead& h) { h.DamageSource = Handle<Enemy>(&z); });
}
} // namespace

// The first call makes the template and later calls return the same one, so its address can be
// kept and compared.
const Template& GreenZombieTemplate()
{
    static const Template t{"GreenZombie", BuildGreenZombie};
    return t;
}

const Template& BlueZombieTemplate()
{
    static const Template t{"BlueZombie", BuildBlueZombie};
    return t;
}

const Template& ZombieHitTemplate()
{
    static const Template t{"ZombieHit", [](GameObject& root)
                            {
                                root.SetLayer(Layers::kNoCollisions);
                                root.AddConfigured<ParticleSystem>(
                                    [](ParticleSystem& p)
                                    {
                                        // As long as the longest spark lives, so sparks thrown at
                                        // time 0 are gone when the system ends.
                                        p.Main.Duration = 0.3f;
                                        p.Main.Loop = false;
                                        p.Main.StartLifetimeMin = 0.15f;
                                        p.Main.StartLifetimeMax = 0.3f;
                                        p.Main.StartSpeedMin = 2.0f;
                                        p.Main.StartSpeedMax = 5.0f;
                                        p.Main.StartSizeMin = 0.12f;
                                        p.Main.StartSizeMax = 0.25f;
                                        // Both kinds share this template, so a blue zombie gives
                                        // off sparks of the same colour as a green one.
                                        p.Main.StartColor = art::palette::kVomit;
                                        p.Main.Space = ParticleSystem::SimulationSpace::World;
                                        p.Main.MaxParticles = 16;
                                        p.Emission.RateOverTime = 0.0f;
                                        p.Emission.Bursts = {{0.0f, 10}};
                                        p.Shape.Angle = 60.0f;
                                    });
                                AddSparkLook(root);
                            }};
    return t;
}
} // namespace gm
