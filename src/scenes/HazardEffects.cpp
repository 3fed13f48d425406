/*
 * Builds the short-lived effects of the hazards as templates, each made on its first call and
 * handed out again afterwards. The particle effects describe themselves as a Burst, which AddBurst
 * turns into a one-shot particle system and its renderer; an explosion does this twice, for fire
 * on the root and smoke on a child. The rocket warning takes another path: a plain sprite made to
 * blink.
 */
#include "scenes/HazardEffects.h"

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/particles/ParticleRenderer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/art/Blink.h"
#include "scenes/art/EnemyArt.h"
#include "scenes/art/Palette.h"

namespace gm::hazardfx
{
namespace
{
// Filled by position in the calls below, so reordering or inserting a field silently shifts the
// numbers after it.
struct Burst
{
    // Keep this at least as long as lifeMax, because the effects manager hides an effect once its
    // duration is over: debris runs 1.0 s for pieces living up to 0.9 s.
    float seconds;
    int count;
    float speedMin, speedMax;
    float sizeMin, sizeMax;
    float lifeMin, lifeMax;
    Color color;
    // The bursts below all end at alpha 0, so particles fade out rather than vanish.
    Color endTint;
    // A factor on the starting size: 1.6 lets flames grow, 0.5 shrinks sparks to half.
    float endSize;
    // Positive values pull particles down, as with debris at 1.5; the smoke's -0.15 makes it rise.
    float gravity;
    float radius;
    int order = 0;
};

void AddBurst(GameObject& object, const Burst& b)
{
    object.SetLayer(Layers::kNoCollisions);
    object.AddConfigured<ParticleSystem>(
        [&](ParticleSystem& p)
        {
            p.Main.Duration = b.seconds;
            p.Main.Loop = false;
            p.Main.StartSpeedMin = b.speedMin;
            p.Main.StartSpeedMax = b.speedMax;
            p.Main.StartSizeMin = b.sizeMin;
            p.Main.StartSizeMax = b.sizeMax;
            p.Main.StartLifetimeMin = b.lifeMin;
            p.Main.StartLifetimeMax = b.lifeMax;
            p.Main.StartColor = b.color;
            p.Main.GravityModifier = b.gravity;
            p.Main.Space = ParticleSystem::SimulationSpace::World;
            // Follows the count, so the single burst at time 0 fits whole with 8 to spare.
            p.Main.MaxParticles = b.count + 8;
            p.Emission.RateOverTime = 0.0f;
            p.Emission.Bursts = {{0.0f, b.count}};
            p.Shape.Angle = 180.0f;
            p.Shape.Radius = b.radius;
            p.OverLifetime.EndTint = b.endTint;
            p.OverLifetime.EndSizeFactor = b.endSize;
        });
    object.AddConfigured<ParticleRenderer>(
        [&](ParticleRenderer& r)
        {
            r.Sprite = art::SparkSprite();
            r.SortingLayer = SortingLayers::kEffects;
            r.SortingOrder = b.order;
        });
}

// Fire in front, smoke rising behind it.
void BuildExplosion(GameObject& root, float scale)
{
    using namespace art::palette;
    // Scale stretches speeds, sizes and the radius but not times or counts. At 1.8 the flames
    // measure 0.9 to 1.98 units and fly at 3.6 to 10.8, still 26 of them over 0.9 s.
    AddBurst(root, {0.9f, 26, 2.0f * scale, 6.0f * scale, 0.5f * scale, 1.1f * scale, 0.25f, 0.6f,
                    kFlameInner, kFlameOuter.WithAlpha(0.0f), 1.6f, 0.0f, 0.3f * scale});
    // A child of the root, so the smoke moves and goes with the explosion while keeping its own
    // particle system.
    GameObject& smoke = root.GetScene().CreateObject("Smoke", &root);
    // Fewer, slower and larger than the flames, and living up to 0.9 s against their 0.6 s, so
    // smoke lingers after the fire is gone.
    AddBurst(smoke, {0.9f, 12, 0.5f * scale, 1.8f * scale, 0.8f * scale, 1.4f * scale, 0.5f, 0.9f,
                     Color::Hex(0x4a4652, 0.8f), Color::Hex(0x2a2830, 0.0f), 1.8f, -0.15f, 0.5f * scale});
}
} // namespace

const Template& Explosion()
{
    static const Template t{"HazardExplosion", [](GameObject& root) { BuildExplosion(root, 1.0f); }};
    return t;
}

const Template& BigExplosion()
{
    static const Template t{"BossExplosion", [](GameObject& root) { BuildExplosion(root, 1.8f); }};
    return t;
}

const Template& HitSparks()
{
    static const Template t{
        "HazardHitSparks", [](GameObject& root)
        {
            // The fastest and longest-lived spark covers 7 * 0.22 = 1.54 units, which keeps the
            // effect close to the point of impact.
            AddBurst(root, {0.25f, 7, 3.0f, 7.0f, 0.12f, 0.3f, 0.1f, 0.22f, Color::Hex(0xfff1c2),
                            art::palette::kFlameOuter.WithAlpha(0.0f), 0.5f, 0.0f, 0.05f});
        }};
    return t;
}

const Template& Debris()
{
    static const Template t{"BarricadeDebris", [](GameObject& root)
                            {
                                AddBurst(root,
                                         {1.0f, 18, 3.0f, 8.0f, 0.2f, 0.45f, 0.5f, 0.9f, Color::Hex(0x8a8f9c),
                                          Color::Hex(0x5a5f6c, 0.0f), 0.8f, 1.5f, 0.6f});
                            }};
    return t;
}

const Template& RocketWarning()
{
    // A sprite only: the effects manager would hide it after a particle system's duration.
    static const Template t{"RocketWarning", [](GameObject& root)
                            {
                                root.SetLayer(Layers::kNoCollisions);
                                auto& sign = root.AddComponent<SpriteRenderer>();
                                sign.Sprite = art::RocketWarningSprite();
                                sign.Size = Vec2(1.3f, 1.15f);
                                sign.SortingLayer = SortingLayers::kForeground;
                                // The sign has to exist first, as the blinker is given it as its
                                // target.
                                root.AddConfigured<art::Blink>([&](art::Blink& b) { b.Target = sign; });
                            }};
    return t;
}
} // namespace gm::hazardfx
