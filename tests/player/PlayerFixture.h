/*
 * Builds the small world that the hero tests run in and gives them the means to move time on and
 * look at the hero. SetUp makes the sound manager, game manager, road, weapon catalogue and
 * starting point, but no hero. A test then calls MakeLevel, which hands the hero template to a
 * level manager, and lets frames pass before it asks for Hero() or Body(). Game events raised
 * meanwhile are recorded by name and can be counted afterwards.
 */
#pragma once

#include "platform/animation/SkeletonAnimation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/EventBus.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Template.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/Player.h"
#include "presentation/SoundManager.h"
#include "run/GameManager.h"
#include "run/LevelManager.h"
#include "run/StartingPosition.h"
#include "support/EngineFixture.h"
#include "weapons/WeaponManager.h"

#include <string>
#include <vector>

// Keeps the name of each event it hears, in order and with repeats, so a test can check that
// something happened exactly once.
class EventCount : public gm::IGameEventListener
{
public:
    std::vector<std::string> events;
    // The name arrives as a view, so its characters are copied into a string that outlives the
    // call.
    void OnGameEvent(std::string_view name) override { events.emplace_back(name); }
    int Count(std::string_view name) const
    {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
};

// A game scene reduced to what the hero needs: the run state, the runner loop (no countdown),
// a road 30 units long on the "Ground" layer, a two-weapon catalogue and a hero of known tuning whose
// appearance lasts `AppearSeconds`.
class PlayerTest : public EngineTest
{
protected:
    // Height of the road's surface. The ground box, the starting point and the grounding cases are
    // all placed relative to it.
    static constexpr float kGroundTop = -2.0f;
    static constexpr float AppearSeconds = 1.0f;

    void SetUp() override
    {
        gm::AudioSystem::Get().SetBackend(nullptr);
        // Subscribed before the managers are made, so events raised from then on are recorded too.
        engine.Events().Subscribe(events);
        scene().CreateObject("SoundManager").AddComponent<gm::SoundManager>();
        game = &scene().CreateObject("GameManager").AddComponent<gm::GameManager>();
        gm::GameObject& ground = scene().CreateObject("Ground");
        ground.SetLayer(gm::Layers::kGround);
        // The box is 2 high and placed by its centre: a centre at -3 puts its top at -2. In x it
        // reaches from -15 to 15.
        ground.GetTransform().SetPosition({0.0f, kGroundTop - 1.0f, 0.0f});
        ground.AddConfigured<gm::BoxCollider2D>([](gm::BoxCollider2D& c) { c.SetSize({30.0f, 2.0f}); });
        scene()
            .CreateObject("WeaponManager")
            .AddConfigured<gm::WeaponManager>(
                [](gm::WeaponManager& m)
                {
                    m.DefaultWeaponName = "Gun";
                    m.DefaultWeaponTier = 1;
                    gm::WeaponCategory guns{"Guns", {}};
                    // Two names with three tiers each give six entries, Gun tier 1 first; the
                    // weapon tests count on that entry being the fallback for an unknown name.
                    for (const char* name : {"Gun", "Rifle"})
                        for (int tier = 1; tier <= 3; ++tier)
                        {
                            gm::Weapon w;
                            w.WeaponName = name;
                            w.WeaponTier = tier;
                            // One burst takes two gaps of 0.1 s between its three shots, then 0.5
                            // s of rest: 0.7 s in all. The burst test's shot counts follow from
                            // these values.
                            w.Settings.AutoFireGapTime = 0.5f;
                            w.Settings.BurstProjectileAmount = 3;
                            w.Settings.BurstGapTime = 0.1f;
                            guns.Weapons.push_back(w);
                        }
                    m.Weapons = {guns};
                });
        start = &scene().CreateObject("Start");
        start->AddComponent<gm::StartingPosition>();
        // Half the hero's 1.6 height above the road, so the collider's bottom just touches it. The
        // x of -4 is where a grounded hero drifts back to.
        start->GetTransform().SetPosition({-4.0f, kGroundTop + 0.8f, 0.0f});
    }

    void TearDown() override
    {
        // Must come before the base teardown, while the engine's event bus can still be used.
        engine.Events().Unsubscribe(events);
        EngineTest::TearDown();
    }

    // The runner loop; with `boostPanel` nothing starts until LevelStart.
    void MakeLevel(bool boostPanel = false)
    {
        level = &scene()
                     .CreateObject("LevelManager")
                     .AddConfigured<gm::LevelManager>(
                         [&](gm::LevelManager& l)
                         {
                             l.StartingPosition = *start;
                             l.PlayableCharacters = {&heroTemplate};
                             l.BoostPanel = boostPanel;
                             // Wide enough for a hero at x = 18, beyond the road's end at 15, to
                             // stay inside.
                             l.DeathBounds = gm::Bounds{gm::Vec3(0.0f), gm::Vec3(20.0f, 12.0f, 10.0f)};
                             l.RecycleBounds = l.DeathBounds;
                         });
    }

    // Null before MakeLevel and while the level has no character. Ask again after a revive, since
    // the first character may then be a new object. The unchecked cast holds because heroTemplate,
    // the one playable character, carries a gm::Player.
    gm::Player* Hero() const
    {
        return level && !level->CurrentPlayableCharacters.empty()
                   ? static_cast<gm::Player*>(level->CurrentPlayableCharacters[0].Get())
                   : nullptr;
    }
    // Dereferences Hero() without a check, so call it only once a hero exists.
    gm::Rigidbody2D& Body() const { return *Hero()->Body(); }
    // Hands its argument back and advances no time; Wait is what runs frames.
    float Seconds(float s) { return s; }
    // Counts 30 frames to the second and rounds to the nearest: 0.1 s is 3 frames, 1.1 s is 33.
    void Wait(float seconds) { Frames(static_cast<int>(std::lround(seconds * 30.0f))); }

    // One second of a constant level: 22050 samples at 22050 Hz.
    gm::AudioClip jetClip{"Jet", 22050, std::vector<float>(22050, 0.1f)};
    // The recipe for a hero. It captures the fixture to reach jetClip, so a hero must not be built
    // from it once the fixture is gone.
    gm::Template heroTemplate{"Hero", [this](gm::GameObject& root)
                              {
                                  root.SetTag("Player");
                                  root.SetLayer(gm::Layers::kPlayer);
                                  root.AddConfigured<gm::Rigidbody2D>(
                                      [](gm::Rigidbody2D& rb)
                                      {
                                          rb.SetGravityScale(3.0f);
                                          rb.SetConstraints(gm::RigidbodyConstraints2D::FreezeRotation);
                                      });
                                  root.AddConfigured<gm::BoxCollider2D>(
                                      [](gm::BoxCollider2D& c)
                                      {
                                          c.SetSize({0.6f, 1.6f});
                                          c.SetFriction(0.0f);
                                      });
                                  auto& p = root.AddComponent<gm::Player>();
                                  p.TotalHealth = 100.0f;
                                  p.ImpulseForce = 2800.0f;
                                  p.GlideUpForce = 900.0f;
                                  p.GlideSeconds = 0.5f;
                                  p.UpSpeedCap = 10.0f;
                                  p.ImpulseSound = &jetClip;
                                  gm::GameObject& revive = root.GetScene().CreateObject("ReviveVfx", &root);
                                  // The effect's length sets how long the new hero stays immune,
                                  // so tests wait a little over AppearSeconds before they expect
                                  // it to be vulnerable.
                                  revive.AddConfigured<gm::ParticleSystem>(
                                      [](gm::ParticleSystem& ps) { ps.Main.Duration = AppearSeconds; });
                                  p.ReviveVfx = revive;
                                  gm::GameObject& aimRoot = root.GetScene().CreateObject("Aim", &root);
                                  auto child = [&](const char* name, gm::Vec3 at) -> gm::GameObject&
                                  {
                                      gm::GameObject& o = root.GetScene().CreateObject(name, &aimRoot);
                                      o.GetTransform().SetLocalPosition(at);
                                      return o;
                                  };
                                  // The three points share x = 4 and differ only in height; the
                                  // limits at 2 and -2 are where an aim drag is held.
                                  p.AimPoint = child("AimPoint", {4.0f, 0.0f, 0.0f});
                                  p.AimMax = child("AimMax", {4.0f, 2.0f, 0.0f});
                                  p.AimMin = child("AimMin", {4.0f, -2.0f, 0.0f});
                                  p.WeaponTransform = root.GetScene().CreateObject("Weapon", &root);
                              }};
    gm::GameManager* game = nullptr;
    // Stays null until MakeLevel, which Hero() relies on.
    gm::LevelManager* level = nullptr;
    gm::GameObject* start = nullptr;
    EventCount events;
};
