/*
 * Turns a constant table of weapons and tiers into WeaponCategory lists with settings, bullet or
 * beam templates and synthesised fire sounds. MakeLibrary walks the table once, when the
 * categories are first asked for, and a static Library then owns the clips and templates, to which
 * the weapons hold raw pointers. Callers get copies of the categories that still point into it.
 * Sounds are rendered only when a clip's samples are wanted, by playback or the queued bake. The
 * start weapon is a separate static name, to be set before AddWeaponManager reads it.
 */
#include "scenes/WeaponCatalogue.h"

#include "platform/AssetBaker.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/art/EnemyArt.h"
#include "scenes/art/Palette.h"
#include "weapons/Bullet.h"
#include "weapons/Laser.h"
#include "weapons/WeaponCategory.h"
#include "weapons/WeaponManager.h"

#include <array>
#include <memory>
#include <string>

namespace gm
{
namespace
{
using Wave = Synth::Wave;
using Tone = Synth::Tone;

// --- Fire sounds --------------------------------------------------------------------------
// Each recipe takes the tier (1..3: higher tiers sound heavier) and a variant, so repeated
// shots do not sound like one sample on a loop.

uint64_t Seed(int weapon, int tier, int variant)
{
    // Gives each sound its own fixed seed: weapon 1 at tier 2, variant 1 gives 1000 + 100 + 20 + 1
    // = 1121. Seeds stay distinct as long as tiers and variants are single digits.
    return static_cast<uint64_t>(1000 + weapon * 100 + tier * 10 + variant);
}

// Each sound's length comes from its own function, so a clip knows it before it is made.
float PistolSeconds(int tier)
{
    return 0.14f + 0.02f * static_cast<float>(tier);
}

std::vector<float> PistolShot(int tier, int variant)
{
    Synth s(Seed(1, tier, variant));
    auto out = Synth::Silence(PistolSeconds(tier));
    // The tier lowers the pitch and the variant lifts it a little: 1150 at tier 1, variant 0, and
    // 920 at tier 3, variant 1.
    const float pitch = 1300.0f - 150.0f * static_cast<float>(tier) + 70.0f * static_cast<float>(variant);
    s.Add(out, {Wave::Square, pitch, 260.0f, 0, 0.12f, 0.002f, 0.06f, 0.45f, 0, 0, 0.3f});
    s.Add(out, {Wave::Noise, 8000, 2500, 0, 0.04f, 0.001f, 0.03f, 0.35f});
    Synth::LowPass(out, 6500);
    Synth::Drive(out, 0.5f);
    // Comes last, since the filter and the drive both change the level. The other recipes end the
    // same way.
    Synth::Normalize(out, 0.8f);
    return out;
}

// Ignores the tier but takes it, so that it fits the same function pointer in the table as the
// lengths that depend on it.
float MinigunSeconds(int)
{
    return 0.09f;
}

std::vector<float> MinigunShot(int tier, int variant)
{
    Synth s(Seed(2, tier, variant));
    auto out = Synth::Silence(MinigunSeconds(tier));
    // Runs from 870 at tier 1, variant 0, down to 755 at tier 3, variant 1.
    const float pitch = 950.0f - 80.0f * static_cast<float>(tier) + 45.0f * static_cast<float>(variant);
    s.Add(out, {Wave::Saw, pitch, 220.0f, 0, 0.07f, 0.001f, 0.04f, 0.5f});
    s.Add(out, {Wave::Noise, 7000, 3000, 0, 0.03f, 0.001f, 0.02f, 0.5f});
    Synth::LowPass(out, 5000);
    Synth::Drive(out, 1.2f);
    Synth::Normalize(out, 0.7f);
    return out;
}

float ShotgunSeconds(int tier)
{
    return 0.34f + 0.04f * static_cast<float>(tier);
}

std::vector<float> ShotgunBlast(int tier, int variant)
{
    Synth s(Seed(3, tier, variant));
    // Used twice: for the buffer and, less 0.04, for the noise, so the blast grows with the clip.
    // Tier 1 has 0.34 of 0.38 seconds, tier 3 has 0.42 of 0.46.
    const float length = ShotgunSeconds(tier);
    auto out = Synth::Silence(length);
    s.Add(out, {Wave::Noise, 5000.0f + 400.0f * static_cast<float>(variant), 800, 0, length - 0.04f, 0.001f,
                0.2f, 0.8f});
    s.Add(out, {Wave::Sine, 120.0f - 10.0f * static_cast<float>(tier), 45, 0, 0.25f, 0.002f, 0.15f, 0.9f});
    Synth::LowPass(out, 2800);
    Synth::Drive(out, 1.5f);
    Synth::Normalize(out, 0.85f);
    return out;
}

float LaserSeconds(int)
{
    return 0.55f;
}

std::vector<float> LaserHum(int tier, int variant)
{
    Synth s(Seed(4, tier, variant));
    auto out = Synth::Silence(LaserSeconds(tier));
    // Unlike the guns, the hum rises with the tier: 195.5 at tier 1, variant 0, and 252.5 at tier
    // 3, variant 1. The other two layers are multiples of this base and move with it.
    const float base =
        170.0f * (1.0f + 0.15f * static_cast<float>(tier)) + 6.0f * static_cast<float>(variant);
    s.Add(out, {Wave::Saw, base, base, 0, 0.55f, 0.03f, 0.12f, 0.35f, 30.0f, 0.02f});
    s.Add(out, {Wave::Sine, base * 2.0f, base * 2.02f, 0, 0.55f, 0.03f, 0.12f, 0.25f, 30.0f, 0.02f});
    s.Add(out, {Wave::Sine, base * 6.0f, base * 4.0f, 0, 0.12f, 0.002f, 0.08f, 0.2f});
    Synth::LowPass(out, 3500);
    Synth::Normalize(out, 0.6f);
    return out;
}

float CoinGunSeconds(int)
{
    return 0.24f;
}

std::vector<float> CoinGunZap(int tier, int variant)
{
    Synth s(Seed(5, tier, variant));
    auto out = Synth::Silence(CoinGunSeconds(tier));
    // Shifts both chime tones by the same amount, 0 or 80. The tier leaves their pitch alone and
    // acts only through the thump below.
    const float lift = 80.0f * static_cast<float>(variant);
    s.Add(out, {Wave::Square, 1900.0f + lift, 1400.0f + lift, 0, 0.08f, 0.001f, 0.04f, 0.35f, 0, 0, 0.25f});
    s.Add(out, {Wave::Square, 2500.0f + lift, 2400.0f + lift, 0.06f, 0.14f, 0.002f, 0.1f, 0.3f, 0, 0, 0.5f});
    s.Add(out, {Wave::Noise, 9000, 4000, 0, 0.03f, 0.001f, 0.02f, 0.3f});
    // The heavier tiers land with a thump under the chime.
    s.Add(out, {Wave::Sine, 220, 80, 0, 0.16f, 0.002f, 0.1f, 0.3f * static_cast<float>(tier - 1)});
    Synth::Drive(out, 0.4f);
    Synth::Normalize(out, 0.75f);
    return out;
}

// --- The catalogue as data ------------------------------------------------------------------

struct TierSpec
{
    float damage;    // per bullet, or per second of beam
    float gap;       // AutoFireGapTime
    int burst;       // BurstProjectileAmount
    float burstGap;  // BurstGapTime
    int projectiles; // ProjectileAmount
    float fanAngle;  // ProjectileGapAngle
    int cost;        // CostPerShot
    float size;      // bullet size or beam width, relative
};

struct WeaponSpec
{
    const char* name;
    // Rows with the same text end up in one WeaponCategory, so the spelling must match exactly.
    const char* category;
    // Decides whether a tier gets a beam or a bullet template, and so how its damage and size are
    // read.
    bool laser;
    Color tint;
    // Read only when making bullets; the laser's row leaves it at 0.
    float bulletSpeed;
    struct
    {
        // A recipe and its length function belong together. The clip's frame count comes from
        // `seconds` before `make` has run, so each recipe sizes its buffer with that same
        // function.
        std::vector<float> (*make)(int tier, int variant);
        float (*seconds)(int tier);
    } sound;
    // Index 0 holds tier 1.
    std::array<TierSpec, 3> tiers;
};

// The first entry is also what a lookup of an unknown weapon falls back to, so the default
// weapon at tier 1 comes first.
const std::array<WeaponSpec, 5> kWeapons = {{
    {"Pistol",
     "Guns",
     false,
     art::palette::kVisor,
     26.0f,
     {PistolShot, PistolSeconds},
     {{{1.0f, 0.40f, 1, 0.00f, 1, 10.0f, 0, 1.0f},
       {1.0f, 0.36f, 2, 0.09f, 1, 10.0f, 0, 1.0f},
       {1.3f, 0.32f, 3, 0.08f, 1, 10.0f, 0, 1.15f}}}},
    {"Minigun",
     "Guns",
     false,
     art::palette::kNeonCyan,
     30.0f,
     {MinigunShot, MinigunSeconds},
     {{{0.7f, 0.55f, 4, 0.07f, 1, 10.0f, 0, 0.8f},
       {0.8f, 0.50f, 6, 0.06f, 1, 10.0f, 0, 0.85f},
       {0.9f, 0.45f, 10, 0.045f, 1, 10.0f, 0, 0.9f}}}},
    {"Shotgun",
     "Guns",
     false,
     art::palette::kFlameOuter,
     22.0f,
     {ShotgunBlast, ShotgunSeconds},
     {{{0.9f, 0.85f, 1, 0.00f, 3, 12.0f, 0, 0.8f},
       {0.9f, 0.75f, 1, 0.00f, 5, 10.0f, 0, 0.8f},
       {1.0f, 0.65f, 1, 0.00f, 7, 8.0f, 0, 0.85f}}}},
    {"Laser",
     "Energy",
     true,
     art::palette::kDanger,
     0.0f,
     {LaserHum, LaserSeconds},
     {{{3.0f, 0.25f, 1, 0.00f, 1, 10.0f, 0, 0.14f},
       {5.0f, 0.25f, 1, 0.00f, 1, 10.0f, 0, 0.20f},
       {8.0f, 0.25f, 1, 0.00f, 1, 10.0f, 0, 0.28f}}}},
    {"SCG",
     "Coin guns",
     false,
     art::palette::kCoin,
     34.0f,
     {CoinGunZap, CoinGunSeconds},
     {{{2.5f, 0.30f, 1, 0.00f, 1, 10.0f, 1, 1.3f},
       {2.5f, 0.28f, 1, 0.00f, 2, 5.0f, 1, 1.3f},
       {3.0f, 0.26f, 2, 0.07f, 3, 6.0f, 2, 1.45f}}}},
}};

// With five weapons of three tiers this makes 30 clips, each queued for baking, so every further
// variant adds 15.
constexpr int kSoundVariants = 2;
constexpr float kBulletLifetime = 1.4f;
// Used for both the laser's reach and the drawn line, so that they agree.
constexpr float kBeamLength = 20.0f;
// A tier 1 beam drawn 0.14 wide gets a thickness of 0.224, and a tier 3 beam of 0.28 gets 0.448.
constexpr float kBeamReachPerWidth = 1.6f;

// --- Templates ----------------------------------------------------------------------------

Template SparkTemplate(std::string name, float size, Color tint)
{
    // Size and tint are captured by value, because the function runs later, each time a spark is
    // built. The layer keeps this purely visual object out of collisions.
    return Template{std::move(name), [size, tint](GameObject& root)
                    {
                        root.SetLayer(Layers::kNoCollisions);
                        auto& sprite = root.AddComponent<SpriteRenderer>();
                        sprite.Sprite = art::SparkSprite();
                        sprite.Color = tint;
                        sprite.Size = Vec2(size);
                        sprite.SortingLayer = SortingLayers::kEffects;
                    }};
}

Template BulletTemplate(std::string name, const WeaponSpec& weapon, const TierSpec& tier,
                        const Template* muzzle, const Template* hit)
{
    // Copies out the few values the builder needs, so the stored function does not refer back to
    // the table rows. The two spark pointers are captured as they are and rely on the Library to
    // keep those templates alive.
    const float speed = weapon.bulletSpeed;
    const float size = tier.size;
    const Color tint = weapon.tint;
    // The name is copied, not moved as in the other templates, because the builder needs it as
    // well for BulletName.
    return Template{name, [name, speed, size, tint, muzzle, hit](GameObject& root)
                    {
                        root.SetTag("Bullet");
                        root.SetLayer(Layers::kBullets);
                        root.AddConfigured<Rigidbody2D>(
                            [](Rigidbody2D& rb)
                            {
                                // Without gravity the bullet flies straight, and with rotation
                                // frozen a collision cannot set it spinning. Continuous detection
                                // keeps a small, fast circle from stepping past a thin target
                                // between two physics steps.
                                rb.SetGravityScale(0.0f);
                                rb.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
                                rb.SetCollisionDetection(CollisionDetectionMode2D::Continuous);
                            });
                        // Solid, not a trigger: a bullet learns of its hits from collisions.
                        root.AddConfigured<CircleCollider2D>([size](CircleCollider2D& c)
                                                             { c.SetRadius(0.1f * size); });
                        root.AddConfigured<Bullet>(
                            [&](Bullet& b)
                            {
                                b.BulletName = name;
                                b.Speed = speed;
                                b.DestroyTime = kBulletLifetime;
                                b.BlastVfx = muzzle;
                                b.HitVfx = hit;
                            });
                        auto& sprite = root.AddComponent<SpriteRenderer>();
                        sprite.Sprite = art::BulletSprite();
                        sprite.Color = tint;
                        // Scales with the same size as the collider: at 1.3 the picture is 0.52 by
                        // 0.195 and the circle's radius is 0.13.
                        sprite.Size = Vec2(0.4f, 0.15f) * size;
                        sprite.SortingLayer = SortingLayers::kEffects;
                    }};
}

Template BeamTemplate(std::string name, const WeaponSpec& weapon, const TierSpec& tier, const Template* hit)
{
    const float width = tier.size;
    const Color tint = weapon.tint;
    return Template{std::move(name), [width, tint, hit](GameObject& root)
                    {
                        root.SetLayer(Layers::kNoCollisions);
                        root.AddConfigured<Laser>(
                            [&](Laser& laser)
                            {
                                laser.MaxLength = kBeamLength;
                                // A little wider than it is drawn, so a beam grazing a target burns it.
                                laser.Thickness = kBeamReachPerWidth * width;
                                laser.HitVfx = hit;
                            });
                        auto& line = root.AddComponent<LineRenderer>();
                        // The points are local, so the beam follows its object's position and
                        // turns with it, running along the object's own x axis.
                        line.UseWorldSpace = false;
                        line.SetPositionCount(2);
                        line.SetPosition(0, Vec3(0.0f));
                        line.SetPosition(1, Vec3(kBeamLength, 0.0f, 0.0f));
                        line.StartWidth = width;
                        // The beam narrows towards its far end, from 0.28 to 0.196 at tier 3.
                        line.EndWidth = width * 0.7f;
                        line.StartColor = Color::White();
                        line.EndColor = tint.WithAlpha(0.8f);
                        line.SortingLayer = SortingLayers::kEffects;
                    }};
}

// Everything the catalogue points at, made once.
struct Library
{
    // Clips and templates are held by unique_ptr so that their addresses survive both the growth
    // of the vectors and the return of the Library from MakeLibrary.
    std::vector<std::unique_ptr<AudioClip>> clips;
    std::vector<std::unique_ptr<Template>> templates;
    // The weapons in here point at the clips and templates above, so they must not outlive them.
    std::vector<WeaponCategory> categories;

    // Takes over the template and returns an address that stays valid for as long as the Library
    // exists.
    const Template* Keep(Template t)
    {
        templates.push_back(std::make_unique<Template>(std::move(t)));
        return templates.back().get();
    }
};

Library MakeLibrary()
{
    Library lib;
    // The two sparks come first because the bullets and beams store pointers to them. All weapons
    // share them, whatever their tint.
    const Template* muzzle = lib.Keep(SparkTemplate("MuzzleFlash", 0.35f, Color::White()));
    const Template* hit = lib.Keep(SparkTemplate("BulletSpark", 0.6f, Color::White()));
    for (const WeaponSpec& def : kWeapons)
    {
        // Points into lib.categories, which may move its elements when a category is added, so it
        // is looked up afresh for each weapon. Nothing is added while the tiers are being filled.
        // Pistol creates "Guns", and Minigun and Shotgun then find it.
        WeaponCategory* category = nullptr;
        for (WeaponCategory& c : lib.categories)
            if (c.CategoryName == def.category)
                category = &c;
        if (!category)
            category = &lib.categories.emplace_back(WeaponCategory{def.category, {}});

        for (int t = 1; t <= 3; ++t)
        {
            const TierSpec& tier = def.tiers[static_cast<std::size_t>(t - 1)];
            // The base for the names of everything made for this tier: its template adds "_Beam"
            // or "_Bullet", and its clips "_Fire1" and "_Fire2".
            const std::string key = WeaponManager::Key(def.name, t);
            Weapon w;
            w.WeaponName = def.name;
            w.WeaponTier = t;
            WeaponSettings& s = w.Settings;
            s.HeroSkinName = def.name;
            s.GunPointOffset = Vec3(0.2f, 0.0f, 0.0f);
            s.AutoFireGapTime = tier.gap;
            s.BurstProjectileAmount = tier.burst;
            s.BurstGapTime = tier.burstGap;
            s.ProjectileAmount = tier.projectiles;
            s.ProjectileGapAngle = tier.fanAngle;
            s.CostPerShot = tier.cost;
            s.IsLaser = def.laser;
            // Only one pair of damage and template is filled, and IsLaser tells which. The same
            // table column means damage per second for a beam and per bullet otherwise.
            if (def.laser)
            {
                s.LaserDamage = tier.damage;
                s.LaserLineRenderer = lib.Keep(BeamTemplate(key + "_Beam", def, tier, hit));
            }
            else
            {
                s.BulletDamage = tier.damage;
                s.BulletTemplate = lib.Keep(BulletTemplate(key + "_Bullet", def, tier, muzzle, hit));
            }
            for (int v = 0; v < kSoundVariants; ++v)
            {
                // Made when first played, or by the asset baker while the countdown runs.
                const auto make = def.sound.make;
                // Only the name, sample rate and frame count are fixed now. The recipe is captured
                // with its tier and variant, by value because the loop variables are gone when it
                // runs.
                lib.clips.push_back(std::make_unique<AudioClip>(
                    key + "_Fire" + std::to_string(v + 1), Synth::kSampleRate,
                    Synth::Frames(def.sound.seconds(t)), [make, t, v] { return make(t, v); }));
                const AudioClip* clip = lib.clips.back().get();
                // Asking for the samples is what renders the sound, so the result can be dropped.
                // The job holds a bare pointer, which stays good because the Library is static.
                AssetBaker::Queue([clip] { clip->Samples(); });
                s.FireSounds.push_back(clip);
            }
            // Moved only after the last clip is added; `s` refers into `w` and must not be used
            // beyond this line.
            category->Weapons.push_back(std::move(w));
        }
    }
    return lib;
}

const Library& TheLibrary()
{
    // Built once, on the first call, which also queues all the baking jobs; later calls add none.
    static const Library library = MakeLibrary();
    return library;
}
} // namespace

std::vector<WeaponCategory> WeaponCatalogue::Categories()
{
    // Returns a copy, so a caller can change its list without touching the library. The clips and
    // templates behind the pointers remain shared.
    return TheLibrary().categories;
}

// Reads the table directly, so listing the names does not build the library or queue any sounds.
// The views refer to string literals and never dangle.
std::vector<std::string_view> WeaponCatalogue::Names()
{
    std::vector<std::string_view> names;
    for (const WeaponSpec& def : kWeapons)
        names.push_back(def.name);
    return names;
}

namespace
{
std::string& StartWeapon()
{
    // Holds the default weapon from first use until SetStartWeapon replaces it, and then keeps the
    // choice across scenes.
    static std::string name(WeaponCatalogue::kDefaultWeapon);
    return name;
}
} // namespace

// The name is not checked against the table. It reaches only managers added afterwards; one that
// already exists keeps what it was given.
void WeaponCatalogue::SetStartWeapon(std::string_view name)
{
    StartWeapon() = std::string(name);
}

WeaponManager& AddWeaponManager(Scene& scene)
{
    return scene.CreateObject("WeaponManager")
        .AddConfigured<WeaponManager>(
            [](WeaponManager& m)
            {
                // Read while the manager is being configured, so the choice must be made before
                // this call. The tier always starts at 1, whichever weapon was chosen.
                m.DefaultWeaponName = StartWeapon();
                m.DefaultWeaponTier = 1;
                m.Weapons = WeaponCatalogue::Categories();
            });
}
} // namespace gm
