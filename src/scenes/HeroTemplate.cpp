/*
 * Provides the one shared template from which the hero object is built. BuildHero puts the physics
 * body and the Player on the root, then hangs the arm, aim points, flame, health bar and glows
 * under it as child objects and hands each to the Player through its fields. The spark effects are
 * not children: they are separate templates kept in a static, and the Player gets pointers to
 * them. Tuning values and sounds are filled in last.
 */
#include "scenes/HeroTemplate.h"

#include "platform/animation/Animator.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/particles/ParticleRenderer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player.h"
#include "scenes/ChildObject.h"
#include "scenes/SparkLook.h"
#include "scenes/Tuning.h"
#include "scenes/art/EnemyArt.h"
#include "scenes/art/GameSceneVisuals.h"
#include "scenes/art/Palette.h"
#include "scenes/art/UiArt.h"
#include "world/FollowTarget.h"

#include <string>
#include <vector>

namespace gm
{
namespace
{
// All sprites made here share the default sorting layer, so the order number alone decides what
// covers what: tier glows 5, flame 8, infection glow 15, health bar frame 20 and its filler 21.
SpriteRenderer& AddSprite(GameObject& object, const Sprite& sprite, Vec2 size, Color color, int order)
{
    auto& r = object.AddComponent<SpriteRenderer>();
    r.Sprite = sprite;
    r.Size = size;
    r.Color = color;
    r.SortingLayer = SortingLayers::kDefault;
    r.SortingOrder = order;
    return r;
}

// A short burst of sparks, hidden by the effects manager once its cycle is over.
Template SparkBurst(std::string name, Color color, float size, int count, float duration)
{
    // The lambda captures by value because it is stored in the template and runs later, when this
    // function's parameters are gone.
    return Template{std::move(name), [=](GameObject& root)
                    {
                        root.SetLayer(Layers::kNoCollisions);
                        root.AddConfigured<ParticleSystem>(
                            [=](ParticleSystem& p)
                            {
                                p.Main.Duration = duration;
                                p.Main.Loop = false;
                                // Lifetimes run from half the duration to all of it: the 0.35 s
                                // hit burst has sparks living 0.175 to 0.35 s. A spark born at the
                                // start is therefore gone by the time the cycle ends.
                                p.Main.StartLifetimeMin = duration * 0.5f;
                                p.Main.StartLifetimeMax = duration;
                                p.Main.StartSpeedMin = 2.0f;
                                p.Main.StartSpeedMax = 6.0f;
                                p.Main.StartSizeMin = size * 0.5f;
                                p.Main.StartSizeMax = size;
                                p.Main.StartColor = color;
                                // With no steady rate, the single burst at time zero is the whole
                                // emission, so `count` is the number of sparks per play.
                                p.Emission.RateOverTime = 0.0f;
                                p.Emission.Bursts = {{0.0f, count}};
                                p.Shape.Angle = 180.0f;
                            });
                        root.AddConfigured<ParticleRenderer>(
                            [](ParticleRenderer& r)
                            {
                                r.Sprite = art::SparkSprite();
                                r.SortingLayer = SortingLayers::kEffects;
                                r.Flash = true;
                            });
                        root.AddComponent<FollowTarget>();
                    }};
}

// One set of effect templates for all heroes. The Player stores the addresses of these members, so
// the struct must stay in place once it has been handed out.
struct HeroEffects
{
    Template hit = SparkBurst("HeroHit", art::palette::kVisorHot, 0.35f, 12, 0.35f);
    Template vomitHit = SparkBurst("HeroVomitHit", art::palette::kVomit, 0.45f, 16, 0.45f);
    Template explosion = SparkBurst("HeroExplosion", art::palette::kFlameOuter, 0.8f, 40, 0.9f);
    Template shieldHit = SparkBurst("HeroShieldHit", art::palette::kNeonCyan, 0.4f, 10, 0.3f);
};

const HeroEffects& Effects()
{
    // Built on the first call and kept until the program ends, which is what keeps the pointers
    // given to the Player valid.
    static const HeroEffects effects;
    return effects;
}

// A glow round the robot per boost tier, switched on while the boost lasts.
std::vector<Handle<GameObject>> TierGlows(GameObject& root, const char* name, Color color)
{
    std::vector<Handle<GameObject>> glows;
    // Higher tiers are larger and denser: tier 1 gets size 2.4 and alpha 0.35, tier 3 gets 3.2 and
    // 0.55. The tier lands at index tier - 1 of the result, so the loop order matters.
    for (int tier = 1; tier <= 3; ++tier)
    {
        GameObject& glow = ChildObject(root, name, Vec3(0.0f, 0.1f, 0.0f));
        AddSprite(glow, art::SparkSprite(), Vec2(2.0f + 0.4f * static_cast<float>(tier)),
                  color.WithAlpha(0.25f + 0.1f * static_cast<float>(tier)), 5);
        // Glows start switched off, so a fresh hero shows no boost.
        glow.SetActive(false);
        glows.emplace_back(glow);
    }
    return glows;
}

// Runs once for each object made from the template. Everything it adds belongs to that `root`,
// apart from the shared effect templates and the sounds.
void BuildHero(GameObject& root)
{
    using namespace tuning::hero;
    root.SetTag("Player");
    root.SetLayer(Layers::kPlayer);
    root.AddConfigured<Rigidbody2D>(
        [](Rigidbody2D& rb)
        {
            rb.SetMass(kMass);
            rb.SetGravityScale(kGravityScale);
            // Without this a collision could tip the robot over, and with it the arm, the aim
            // points and the health bar, which are all children of the root.
            rb.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
        });
    root.AddConfigured<BoxCollider2D>(
        [](BoxCollider2D& c)
        {
            c.SetSize(kColliderSize);
            // Zero friction keeps the box from being held back by surfaces it slides along.
            c.SetFriction(0.0f);
        });

    auto& player = root.AddComponent<Player>();
    // The collider is centred on the root, so minus half its height puts the visuals at its bottom
    // edge: a box 2 units high would give -1. Resizing the collider moves the visuals with it.
    SkeletonAnimation& skeleton = art::AddHeroVisuals(root, "Pistol", -kColliderSize.y * 0.5f, false);
    player.SkeletonAnimation = skeleton;
    // The same component is stored twice, once as the skeleton and once as a plain renderer.
    player.PlayerMeshRenderer = Handle<Renderer>(&skeleton);
    player.ArmBoneName = "armFront";

    // The arm turns about the shoulder; the aim point and its limits sit ahead of it.
    GameObject& weapon = ChildObject(root, "WeaponTransform", kShoulder);
    // One object serves as both arm pivot and bullet holder. GunPoint is its child, kGunLength
    // along its x axis, so the muzzle swings with the arm when this object turns.
    player.WeaponTransform = weapon;
    player.BulletHolder = weapon;
    player.GunPoint = ChildObject(weapon, "GunPoint", Vec3(kGunLength, 0.0f, 0.0f));
    // A second pivot at the same shoulder, apart from the weapon: turning the arm must not carry
    // the aim point and its limits along.
    GameObject& aimRoot = ChildObject(root, "Aim", kShoulder);
    player.AimPoint = ChildObject(aimRoot, "AimPoint", Vec3(kAimDistance, 0.0f, 0.0f));
    // The limits lie kAimLimit above and below the aim line at the same distance, so the widest
    // angle either way is atan(kAimLimit / kAimDistance). Changing the distance alone also changes
    // that angle.
    player.AimMax = ChildObject(aimRoot, "AimMax", Vec3(kAimDistance, kAimLimit, 0.0f));
    player.AimMin = ChildObject(aimRoot, "AimMin", Vec3(kAimDistance, -kAimLimit, 0.0f));
    player.GrabPoint = ChildObject(root, "GrabPoint", Vec3(0.0f, 0.3f, 0.0f));

    // The jet flame under the pack, shown while lifting and shrinking with speed.
    GameObject& flame = ChildObject(root, "JetFlame", kJetFlame);
    // The quarter turn stands the sprite upright: its 0.9 length, laid along local x, then runs
    // vertically.
    flame.GetTransform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 90.0f));
    AddSprite(flame, art::RocketFlameSprite(), Vec2(0.9f, 0.45f), Color::White(), 8);
    flame.SetActive(false);
    // The flame is both the effect to show and its own anchor, so both lists hold the same single
    // object and must stay the same length.
    player.ImpulseVfx = {Handle<GameObject>(flame)};
    player.ImpulseAnchors = {Handle<GameObject>(flame)};

    // Sparks gathering round the robot as it materialises.
    GameObject& revive = ChildObject(root, "ReviveVfx", Vec3(0.0f));
    revive.AddConfigured<ParticleSystem>(
        [](ParticleSystem& p)
        {
            p.Main.Duration = kAppearSeconds;
            p.Main.Loop = false;
            p.Main.StartLifetimeMin = 0.3f;
            p.Main.StartLifetimeMax = 0.6f;
            p.Main.StartSpeedMin = 1.0f;
            p.Main.StartSpeedMax = 3.0f;
            p.Main.StartSizeMin = 0.15f;
            p.Main.StartSizeMax = 0.35f;
            p.Main.StartColor = art::palette::kVisor;
            // A steady 60 sparks a second for kAppearSeconds, in place of the single burst the
            // other effects use; an appearance of 1 second would give about 60.
            p.Emission.RateOverTime = 60.0f;
            p.Shape.Angle = 180.0f;
            p.Shape.Radius = 0.7f;
        });
    AddSparkLook(revive);
    player.ReviveVfx = revive;

    // The small health bar over the head, shown for a while after each change.
    GameObject& bar = ChildObject(root, "HealthBarCanvas", Vec3(0.0f, kHealthBarGround, 0.0f));
    player.HealthBarCanvas = bar;
    GameObject& border = ChildObject(bar, "HealthBarBorder", Vec3(0.0f));
    player.HealthBarBorder = AddSprite(border, art::GaugeFrameSprite(), kHealthBarSize, Color::White(), 20);
    GameObject& filler = ChildObject(bar, "HealthBarFiller", Vec3(0.0f));
    // The filler is 94% of the frame's width and 60% of its height, which leaves a rim of the
    // frame visible round it.
    player.HealthBarFiller = AddSprite(filler, art::GaugeFillSprite(), kHealthBarSize * Vec2(0.94f, 0.6f),
                                       art::palette::kDanger, 21);
    player.HealthBarOffsetGround = kHealthBarGround;
    player.HealthBarOffsetFly = kHealthBarFly;

    // A green glow rising over the robot as the infection timer runs down.
    GameObject& infection = ChildObject(root, "InfectionMask", kInfectionStart);
    AddSprite(infection, art::SparkSprite(), Vec2(0.7f), art::palette::kNeonGreen.WithAlpha(0.6f), 15);
    player.InfectionMask = infection;
    // The glow is created at kInfectionStart, so its first position agrees with the start of the
    // path given here.
    player.InfectionStart = kInfectionStart;
    player.InfectionEnd = kInfectionEnd;

    // The Animator has to be added before the next line looks it up on the same object.
    bar.AddComponent<Animator>();
    player.HealthBarAnimator = bar.GetComponent<Animator>();

    // The effects go in as pointers into the static set, so all heroes share them and none owns
    // them.
    player.HitVfx = &Effects().hit;
    player.VomitHitVfx = &Effects().vomitHit;
    player.ExplosionVfx = &Effects().explosion;
    // Three entries to match the three tiers of TierGlows, though all of them point at the same
    // burst.
    player.InvincibleHitVfx = {&Effects().shieldHit, &Effects().shieldHit, &Effects().shieldHit};
    player.InvincibleVfx = TierGlows(root, "ArmourGlow", art::palette::kNeonCyan);
    player.SpeedVfx = TierGlows(root, "SpeedGlow", art::palette::kHazard);

    player.TotalHealth = kTotalHealth;
    player.ImpulseForce = kImpulseForce;
    player.GlideUpForce = kGlideUpForce;
    player.GlideSeconds = kGlideSeconds;
    player.UpSpeedCap = kUpSpeedCap;
    player.AimSwipeSpeed = kAimSwipeSpeed;
    player.ShakeOnDamage = true;
    // On the ground the offset is zero, which is what the placing of the visuals above relies on;
    // in flight the box sits 0.1 higher.
    player.ColliderOffsetGround = Vec2(0.0f);
    player.ColliderOffsetFly = Vec2(0.0f, 0.1f);
    player.IdleAnimation = "Idle";
    player.LandingAnimation = "Landing";
    player.RunAnimationDefault = "Run";
    player.FlyAnimationDefault = "Fly";
    player.DieRunningAnimation = "DieRunning";
    player.DieFlyingAnimation = "DieFlying";
    player.FootstepEvent = "Footstep";
    player.LandedEvent = "Landed";
    player.ImpulseSound = SoundLibrary::Find("JetPackLoop");
    player.HitSound = SoundLibrary::Find("Hit");
    player.DieFlySound = SoundLibrary::Find("Explosion");
    player.DieRunSound = SoundLibrary::Find("Explosion");
    player.ReviveSound = SoundLibrary::Find("RobotBlip1");
    player.FootstepSound = SoundLibrary::Find("Tap");
}
} // namespace

const Template& HeroTemplate()
{
    // Built once and returned by reference, so callers may keep its address, as the pools do with
    // their templates.
    static const Template hero{"Hero", BuildHero};
    return hero;
}
} // namespace gm
