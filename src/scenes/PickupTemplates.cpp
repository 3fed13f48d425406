/*
 * Builds the recipes for the coins and pickups of a run and for the flash shown on taking one.
 * Each accessor holds one static Template, which pairs a name with a function that fills a root
 * object, so every call returns the same object at the same address. Coin rows scroll as a whole,
 * with the trigger, sprite and score on the child coins. Single pickups carry everything on the
 * root: a shared builder adds the common parts and returns the gameplay component, and the
 * accessor then sets the values of its own kind.
 */
#include "scenes/PickupTemplates.h"

#include "platform/audio/SoundLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/particles/ParticleRenderer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/LevelTuning.h"
#include "scenes/PickupTuning.h"
#include "scenes/ScrollingBody.h"
#include "scenes/SparkLook.h"
#include "scenes/StretchBounds.h"
#include "scenes/art/EnemyArt.h"
#include "scenes/art/Palette.h"
#include "scenes/art/WorldArt.h"
#include "world/AntiVirusPickup.h"
#include "world/Coin.h"
#include "world/CoinPickup.h"
#include "world/HealthPickup.h"
#include "world/ReactivateOnSpawn.h"
#include "world/SpeedBonus.h"
#include "world/WeaponPickup.h"

#include <cmath>
#include <string>

namespace gm
{
namespace
{
// Returns the renderer so that the caller can still change it, as the badge stars do with size and
// colour. The glow is at order 5, the pickups at 6 and the stars at 7, which keeps the glow behind
// and the stars in front.
SpriteRenderer& AddSprite(GameObject& object, const Sprite& sprite, int order)
{
    auto& r = object.AddComponent<SpriteRenderer>();
    r.Sprite = sprite;
    r.SortingLayer = SortingLayers::kDefault;
    r.SortingOrder = order;
    return r;
}

void AddTrigger(GameObject& object, float radius)
{
    object.AddConfigured<CircleCollider2D>(
        [&](CircleCollider2D& c)
        {
            c.SetRadius(radius);
            c.SetIsTrigger(true);
        });
}

// A single pickup: a kinematic trigger scrolling with the world, pooled and recycled.
template <typename P> P& BuildSingle(GameObject& root, const Sprite& sprite, float radius)
{
    // All the common parts go on the root itself. BuildWeaponPickup depends on this when it looks
    // up the root's SpriteRenderer afterwards.
    root.SetLayer(Layers::kIgnoreRaycast);
    root.AddConfigured<Rigidbody2D>([](Rigidbody2D& rb) { rb.SetBodyType(RigidbodyType2D::Kinematic); });
    AddTrigger(root, radius);
    AddScrolling(root, 10.0f, tuning::level::kRecycleMargin);
    AddSprite(root, sprite, 6);
    return root.AddConfigured<P>(
        [](P& p)
        {
            p.PickupSound = SoundLibrary::Find("Pickup");
            p.PickupVfx = &PickupFlashTemplate();
        });
}

// A simple pickable: the same scrolling trigger, taken by the hero's character.
template <typename P>
P& BuildPickable(GameObject& root, const Sprite& sprite, float radius, float recycleMargin)
{
    // Same parts as BuildSingle, but the caller picks the recycle margin, because the points chip
    // leaves with the street props. The sound and effect fields of these types also have other
    // names.
    root.SetLayer(Layers::kIgnoreRaycast);
    root.AddConfigured<Rigidbody2D>([](Rigidbody2D& rb) { rb.SetBodyType(RigidbodyType2D::Kinematic); });
    AddTrigger(root, radius);
    AddScrolling(root, 10.0f, recycleMargin);
    AddSprite(root, sprite, 6);
    return root.AddConfigured<P>(
        [](P& p)
        {
            p.PickSoundFx = SoundLibrary::Find("Pickup");
            p.PickEffect = &PickupFlashTemplate();
        });
}

// A row of coins: the row scrolls, the coins are still triggers riding on it; a coin taken in
// one life is back in the next.
void BuildCoinRow(GameObject& root, int count, float arcHeight)
{
    using namespace tuning::coin;
    root.SetLayer(Layers::kIgnoreRaycast);
    // Distance from the first coin's centre to the last: 6 coins have 5 gaps of 1.1, so 5.5. The
    // count must be at least 1.
    const float length = kSpacing * static_cast<float>(count - 1);
    root.AddConfigured<StretchBounds>(
        [&](StretchBounds& b)
        {
            // The box encloses each coin with its radius. For the arc of 7 coins it is 6.6 + 0.7 =
            // 7.3 wide and 0.7 + 2.5 = 3.2 high, reaching from -0.35 to 2.85. It must change along
            // with the coin positions below.
            b.Center = Vec3(0.0f, arcHeight * 0.5f, 0.0f);
            b.Size = Vec3(length + 2.0f * kRadius, 2.0f * kRadius + arcHeight, 0.0f);
        });
    AddScrolling(root, 10.0f, tuning::level::kRecycleMargin);
    for (int i = 0; i < count; ++i)
    {
        // Runs from 0 to 1 along the row. A lone coin would divide by zero, so it takes 0.5, the
        // top of the arc.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
        const float x = -length * 0.5f + kSpacing * static_cast<float>(i);
        // Half a sine wave: the end coins stay at about 0 and the middle one of 7 rises the full
        // 2.5. An arcHeight of 0 gives a flat row.
        const float y = arcHeight * std::sin(t * 3.14159265f);
        GameObject& coin = root.GetScene().CreateObject("Coin", &root);
        coin.SetLayer(Layers::kIgnoreRaycast);
        coin.GetTransform().SetLocalPosition(Vec3(x, y, 0.0f));
        AddTrigger(coin, kRadius);
        AddSprite(coin, art::CoinSprite(), 6);
        coin.AddComponent<ReactivateOnSpawn>();
        coin.AddConfigured<CoinPickup>(
            [](CoinPickup& c)
            {
                c.Score = kScore;
                c.PickupSound = SoundLibrary::Find("Coin");
            });
    }
}

// Adds a glow and two tier badges to a single pickup and hands them to its WeaponPickup. Mind the
// two ways of indexing: Tiers and TierGlow start at tier 1 but UpgradeIndicators starts at tier 2,
// so tier 3 is index 2 in the first two and index 1 in the last.
void BuildWeaponPickup(GameObject& root, const std::string& weaponName)
{
    using namespace tuning::weaponPickup;
    auto& pickup = BuildSingle<WeaponPickup>(root, art::WeaponPickupSprite(1), kRadius);
    GameObject& glow = root.GetScene().CreateObject("Glow", &root);
    auto& particles = glow.AddConfigured<ParticleSystem>(
        [](ParticleSystem& p)
        {
            p.Main.Duration = 1.0f;
            p.Main.StartLifetimeMin = 0.5f;
            p.Main.StartLifetimeMax = 0.8f;
            p.Main.StartSpeedMin = 0.3f;
            p.Main.StartSpeedMax = 0.8f;
            p.Main.StartSizeMin = 0.2f;
            p.Main.StartSizeMax = 0.35f;
            p.Main.MaxParticles = 24;
            p.Emission.RateOverTime = 18.0f;
            p.Shape.Angle = 180.0f;
            p.Shape.Radius = 0.45f;
        });
    glow.AddConfigured<ParticleRenderer>(
        [](ParticleRenderer& r)
        {
            r.Sprite = art::SparkSprite();
            r.SortingLayer = SortingLayers::kDefault;
            r.SortingOrder = 5;
        });
    // Badges for the tier taking it would give: a star above it for 2, two for 3.
    std::vector<Handle<GameObject>> badges;
    for (int tier = 2; tier <= 3; ++tier)
    {
        GameObject& badge = root.GetScene().CreateObject("Tier" + std::to_string(tier), &root);
        badge.GetTransform().SetLocalPosition(Vec3(0.45f, 0.45f, 0.0f));
        for (int i = 0; i < tier - 1; ++i)
        {
            GameObject& star = root.GetScene().CreateObject("Star", &badge);
            // Stars run leftwards from the badge: for tier 3 they are at 0 and -0.25, which is
            // 0.45 and 0.2 from the pickup's middle.
            star.GetTransform().SetLocalPosition(Vec3(-0.25f * static_cast<float>(i), 0.0f, 0.0f));
            auto& r = AddSprite(star, art::SparkSprite(), 7);
            r.Size = Vec2(0.35f);
            r.Color = tier == 2 ? art::palette::kNeonCyan : art::palette::kHazard;
        }
        badge.SetActive(false);
        badges.emplace_back(badge);
    }
    pickup.WeaponName = weaponName;
    // Dereferenced without a check, relying on BuildSingle having put a sprite on the root. The
    // stars' renderers are on child objects.
    pickup.SpriteRenderer = *root.GetComponent<SpriteRenderer>();
    pickup.GlowParticle = particles;
    pickup.Tiers = {art::WeaponPickupSprite(1), art::WeaponPickupSprite(2), art::WeaponPickupSprite(3)};
    pickup.TierGlow = {art::palette::kRobotArmour, art::palette::kNeonCyan, art::palette::kHazard};
    pickup.UpgradeIndicators = std::move(badges);
}
} // namespace

// Nothing here sets how high the row runs, so the low and high recipes differ only in their name
// and in the high one having 5 coins instead of 6.
const Template& CoinRowLowTemplate()
{
    static const Template t{"CoinRowLow",
                            [](GameObject& root) { BuildCoinRow(root, tuning::coin::kRowLength, 0.0f); }};
    return t;
}

const Template& CoinRowHighTemplate()
{
    static const Template t{"CoinRowHigh",
                            [](GameObject& root) { BuildCoinRow(root, tuning::coin::kRowLength - 1, 0.0f); }};
    return t;
}

// The odd count of 7 puts a coin exactly at the top of the arc. With 6 the two middle coins would
// stop at about 2.38.
const Template& CoinArcTemplate()
{
    static const Template t{"CoinArc",
                            [](GameObject& root) { BuildCoinRow(root, tuning::coin::kRowLength + 1, 2.5f); }};
    return t;
}

// Health is set after BuildSingle has returned, so it is not yet there while the component is
// being configured.
const Template& HealthPickupTemplate()
{
    static const Template t{"HealthPickup", [](GameObject& root)
                            {
                                auto& p = BuildSingle<HealthPickup>(root, art::HealthSprite(),
                                                                    tuning::healthPickup::kRadius);
                                p.Health = tuning::healthPickup::kHealth;
                            }};
    return t;
}

const Template& AntiVirusPickupTemplate()
{
    static const Template t{"AntiVirusPickup", [](GameObject& root)
                            {
                                auto& p = BuildSingle<AntiVirusPickup>(root, art::AntiVirusSprite(),
                                                                       tuning::antiVirusPickup::kRadius);
                                p.Time = tuning::antiVirusPickup::kTime;
                            }};
    return t;
}

// The first call makes all three templates, whichever name was asked for. Names are compared
// exactly, so "shotgun" in lower case gives the minigun's.
const Template& WeaponPickupTemplate(std::string_view weaponName)
{
    static const Template minigun{"MinigunPickup",
                                  [](GameObject& root) { BuildWeaponPickup(root, "Minigun"); }};
    static const Template shotgun{"ShotgunPickup",
                                  [](GameObject& root) { BuildWeaponPickup(root, "Shotgun"); }};
    static const Template laser{"LaserPickup", [](GameObject& root) { BuildWeaponPickup(root, "Laser"); }};
    if (weaponName == "Shotgun")
        return shotgun;
    if (weaponName == "Laser")
        return laser;
    return minigun;
}

const Template& PointsChipTemplate()
{
    static const Template t{"PointsChip", [](GameObject& root)
                            {
                                using namespace tuning::pointsChip;
                                // Lies on the pavement among the street props, and goes with them.
                                auto& c = BuildPickable<Coin>(root, art::PointsChipSprite(), kRadius,
                                                              tuning::level::kPropRecycleMargin);
                                c.PointsToAdd = kPoints;
                                // BuildPickable centres the trigger on the root, which lies at
                                // pavement level. Raised by 0.675 with a radius of 0.4, it reaches
                                // from 0.275 to 1.075 above it.
                                root.GetComponent<CircleCollider2D>()->SetOffset(Vec2(0.0f, kHeight));
                            }};
    return t;
}

const Template& SpeedBonusTemplate()
{
    static const Template t{"SpeedBonus", [](GameObject& root)
                            {
                                auto& b = BuildPickable<SpeedBonus>(root, art::SpeedBonusSprite(),
                                                                    tuning::speedBonus::kRadius,
                                                                    tuning::level::kRecycleMargin);
                                b.SpeedFactor = tuning::speedBonus::kFactor;
                                b.EffectDuration = tuning::speedBonus::kSeconds;
                            }};
    return t;
}

const Template& PickupFlashTemplate()
{
    static const Template t{"PickupFlash", [](GameObject& root)
                            {
                                root.SetLayer(Layers::kNoCollisions);
                                root.AddConfigured<ParticleSystem>(
                                    [](ParticleSystem& p)
                                    {
                                        p.Main.Duration = 0.35f;
                                        // Plays once. The duration equals the longest particle
                                        // lifetime, so sparks born at the start are gone by its
                                        // end.
                                        p.Main.Loop = false;
                                        p.Main.StartLifetimeMin = 0.2f;
                                        p.Main.StartLifetimeMax = 0.35f;
                                        p.Main.StartSpeedMin = 2.0f;
                                        p.Main.StartSpeedMax = 4.0f;
                                        p.Main.StartSizeMin = 0.15f;
                                        p.Main.StartSizeMax = 0.3f;
                                        p.Main.StartColor = art::palette::kCoin;
                                        p.Main.Space = ParticleSystem::SimulationSpace::World;
                                        p.Main.MaxParticles = 16;
                                        p.Emission.RateOverTime = 0.0f;
                                        // With the steady rate at 0 this burst is the only source
                                        // of sparks: 12 at the start, within the cap of 16.
                                        p.Emission.Bursts = {{0.0f, 12}};
                                        p.Shape.Angle = 180.0f;
                                    });
                                AddSparkLook(root);
                            }};
    return t;
}
} // namespace gm
