/*
 * Describes how to build the hazards of the road: a laser fence, a laser gate, spikes, a wall and
 * a shark fin. Each public function holds one static Template, a name with a builder that fills an
 * empty root object, and returns that same template on every call. The barricade builders share a
 * path: BuildBase gives the body, collider and scrolling, sprites or beams go on as children, and
 * Configure fills the Barricade component. The shark fin skips that base and sets up its own body,
 * speed and component.
 */
#include "scenes/BarricadeTemplates.h"

#include "enemies/Barricade.h"
#include "enemies/Watershark.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/ChildObject.h"
#include "scenes/HazardEffects.h"
#include "scenes/HazardTuning.h"
#include "scenes/ScrollingBody.h"
#include "scenes/art/EnemyArt.h"
#include "scenes/art/WorldArt.h"

namespace gm::hazards
{
namespace
{
// Sprites and beams here all lie on the default sorting layer, so `order` alone decides what
// covers what.
SpriteRenderer& AddSprite(GameObject& object, const Sprite& sprite, Vec2 size, int order)
{
    auto& r = object.AddComponent<SpriteRenderer>();
    r.Sprite = sprite;
    r.Size = size;
    r.SortingLayer = SortingLayers::kDefault;
    r.SortingOrder = order;
    return r;
}

// What every barricade has: a kinematic body on the Barricades layer scrolling with the world,
// the pool marks and its collider (`size` from its foot, `offsetY` up).
void BuildBase(GameObject& root, Vec2 size, float offsetY, bool trigger)
{
    AddUprightKinematicBody(root, "Barricade", Layers::kBarricades);
    root.AddConfigured<BoxCollider2D>(
        [&](BoxCollider2D& c)
        {
            c.SetSize(size);
            // The collider is placed by its centre, so half its height is added to keep the lower
            // edge at `offsetY`. The spikes, 0.5 high at offset 0, get their centre at 0.25 and so
            // start at the road.
            c.SetOffset(Vec2(0.0f, offsetY + size.y * 0.5f));
            c.SetIsTrigger(trigger);
        });
    // A speed of 10 is the world's own pace, which keeps the barricade fixed to the road as it
    // scrolls.
    AddScrolling(root, 10.0f, tuning::hazards::kRecycleMargin);
}

// `damage` goes with `harm`: the laser is Continuous and passes damage per second, while spikes
// and walls are Once and pass the damage of a single hit.
void Configure(Barricade& b, EBarricadeType type, EHarmType harm, float health, float damage, bool zombies)
{
    b.BarricadeType = type;
    b.HarmType = harm;
    b.TotalHealth = health;
    b.DamageToPlayer = damage;
    b.DamageZombies = zombies;
    b.HitVfx = &hazardfx::HitSparks();
    b.ExplodeVfx = &hazardfx::Debris();
    b.PlayerHurtVfx = &hazardfx::HitSparks();
    b.HitSound = SoundLibrary::Find("Hit");
    b.HarmSound = SoundLibrary::Find(type == EBarricadeType::Laser ? "Laser" : "Hit");
    b.BreakSound = SoundLibrary::Find("Explosion");
}

// Two emitter posts facing each other `from` and `to` above the foot, the beam burning between.
void BuildLaser(GameObject& root, float from, float to)
{
    using namespace tuning::barricade;
    constexpr float kPost = 1.2f;
    constexpr float kBeamStart = 0.95f;
    // The harmful box leaves out 0.25 at each outer end. For the gate, with `to` 5 above `from`,
    // it is 4.5 high and starts 0.25 above `from`. The span must stay above 0.5 for the box to
    // have any height.
    BuildBase(root, Vec2(0.3f, to - from - 2.0f * (kPost - kBeamStart)), from + kPost - kBeamStart, true);
    AddSprite(ChildObject(root, "PostLow", Vec3(0.0f, from, 0.0f)), art::LaserEmitterSprite(),
              Vec2(0.5f, kPost), 3);
    SpriteRenderer& top = AddSprite(ChildObject(root, "PostHigh", Vec3(0.0f, to, 0.0f)),
                                    art::LaserEmitterSprite(), Vec2(0.5f, kPost), 3);
    top.FlipY = true;
    // This replaces the height given at creation: the flipped post's origin ends up one post
    // length below `to`, at 4.8 for a `to` of 6.
    top.GetTransform().SetLocalPosition(Vec3(0.0f, to - kPost, 0.0f));
    // The beam starts 0.95 into each 1.2 post, so its ends overlap the posts by 0.25. A span of 5
    // gives a beam 3.1 long; below 1.9 the two ends would cross.
    const float y0 = from + kBeamStart, y1 = to - kBeamStart;
    for (int layer = 0; layer < 2; ++layer)
    {
        GameObject& beam = ChildObject(root, layer == 0 ? "Glow" : "Beam", Vec3(0.0f));
        beam.AddConfigured<LineRenderer>(
            [&](LineRenderer& line)
            {
                // The points are relative to the beam object, so the line travels with the
                // scrolling root instead of staying behind in the world.
                line.UseWorldSpace = false;
                line.SetPositionCount(2);
                line.SetPosition(0, Vec3(0.0f, y0, 0.0f));
                line.SetPosition(1, Vec3(0.0f, y1, 0.0f));
                line.StartWidth = line.EndWidth = layer == 0 ? 0.42f : 0.12f;
                line.StartColor = line.EndColor = layer == 0 ? art::kLaserBeamGlow : art::kLaserBeamCore;
                line.SortingLayer = SortingLayers::kDefault;
                // The wide glow is drawn at order 2 and the thin core at 3, so the core stays
                // visible on top.
                line.SortingOrder = 2 + layer;
            });
    }
    root.AddConfigured<Barricade>(
        [](Barricade& b) {
            Configure(b, EBarricadeType::Laser, EHarmType::Continuous, kLaserHealth, kLaserDamagePerSecond,
                      true);
        });
}
} // namespace

const Template& LaserFence()
{
    static const Template t{"LaserFence", [](GameObject& root)
                            { BuildLaser(root, 0.0f, tuning::barricade::kLaserLowHeight); }};
    return t;
}

// Same build as the fence but lifted: the span is 5 units and its lowest post starts 1 above
// kLaserHighHeight, which puts the harmful box from 1.25 to 5.75 above that height.
const Template& LaserGate()
{
    static const Template t{"LaserGate", [](GameObject& root)
                            {
                                using namespace tuning::barricade;
                                BuildLaser(root, kLaserHighHeight + 1.0f, kLaserHighHeight + 6.0f);
                            }};
    return t;
}

const Template& Spikes()
{
    static const Template t{
        "Spikes", [](GameObject& root)
        {
            using namespace tuning::barricade;
            // The box is a little smaller than the 2.0 by 0.6 sprite, so brushing the drawn edge
            // does no harm.
            BuildBase(root, Vec2(1.8f, 0.5f), 0.0f, true);
            AddSprite(ChildObject(root, "Sprite", Vec3(0.0f)), art::SpikeSprite(), Vec2(2.0f, 0.6f), 3);
            root.AddConfigured<Barricade>(
                [](Barricade& b)
                { Configure(b, EBarricadeType::Spike, EHarmType::Once, kSpikeHealth, kSpikeDamage, true); });
        }};
    return t;
}

const Template& Wall()
{
    static const Template t{
        "Wall", [](GameObject& root)
        {
            using namespace tuning::barricade;
            BuildBase(root, Vec2(1.1f, 3.0f), 0.0f, true);
            AddSprite(ChildObject(root, "Sprite", Vec3(0.0f)), art::WallSprite(), Vec2(1.2f, 3.0f), 3);
            // Unlike the laser and the spikes, the wall is set not to damage zombies.
            root.AddConfigured<Barricade>(
                [](Barricade& b)
                { Configure(b, EBarricadeType::Wall, EHarmType::Once, kWallHealth, kWallDamage, false); });
        }};
    return t;
}

const Template& Watershark()
{
    static const Template t{"Watershark", [](GameObject& root)
                            {
                                using namespace tuning::watershark;
                                // A trigger that only the hero sets off; bullets and enemies pass it.
                                root.SetLayer(Layers::kIgnoreRaycast);
                                // The body is moved by the scroller and not by forces, hence
                                // kinematic. The fin has its own kSpeed, where the barricades keep
                                // to the world's pace.
                                root.AddConfigured<Rigidbody2D>(
                                    [](Rigidbody2D& rb) { rb.SetBodyType(RigidbodyType2D::Kinematic); });
                                root.AddConfigured<BoxCollider2D>(
                                    [](BoxCollider2D& c)
                                    {
                                        c.SetSize(kTriggerSize);
                                        c.SetOffset(Vec2(0.0f, kTriggerSize.y * 0.5f));
                                        c.SetIsTrigger(true);
                                    });
                                AddScrolling(root, kSpeed, tuning::hazards::kRecycleMargin);
                                AddSprite(root, art::WatersharkSprite(), kSpriteSize, 3);
                                // The `gm::` is needed: inside this namespace the plain name finds
                                // the template function and not the component class.
                                root.AddConfigured<gm::Watershark>([](gm::Watershark& w)
                                                                   { w.Explosion = &hazardfx::Explosion(); });
                            }};
    return t;
}
} // namespace gm::hazards
