/*
 * Assembles a small run scene inside a real engine and lets tests drive it frame by frame. The
 * engine comes up with a fixed clock and an empty data folder; MakeServices then adds the managers
 * and MakeRun the run itself, with the run state ahead of the runner loop because the hero looks
 * it up. Tests kill the hero, step frames and read back the recorded HUD calls, weapons, events
 * and analytics. The component pointers stay null until the matching Make method has run.
 */
#pragma once

// A game scene reduced to what the screens around a run talk to: the persistent managers
// (save, adverts with the scripted service, analytics with the recording one, the store with a
// small catalogue), the run state and runner loop with a stand-in hero, the weapon catalogue and
// a HUD that records what it is asked.

#include "economy/StoreItem.h"
#include "economy/StoreItemManager.h"
#include "persistence/SaveManager.h"
#include "platform/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/EventBus.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/RecordingAnalyticsService.h"
#include "platform/services/ScriptedAdService.h"
#include "player/Player.h"
#include "run/DamageSource.h"
#include "run/GameManager.h"
#include "run/IRunHud.h"
#include "run/LevelManager.h"
#include "run/PlayableCharacter.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "weapons/IWeaponHolder.h"
#include "weapons/WeaponCategory.h"
#include "weapons/WeaponManager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace runend_test
{
// What the runner loop and the run end ask of the HUD, with the run's status and the save's
// attempts at the moment of each call.
class RecordingHud : public gm::Component, public gm::IRunHud
{
public:
    // Calls in the order they came, as text, so a test can compare order and state in one go. The
    // revive entries carry only on or off; the others also carry status and attempts.
    std::vector<std::string> calls;
    // Optional layer that the revive screen switches; without it the call is still recorded, but
    // the screen never counts as shown.
    gm::Handle<gm::GameObject> reviveLayer;

    void OnEnable() override { GetScene().RegisterInterface<gm::IRunHud>(this); }
    void OnDisable() override { GetScene().UnregisterInterface<gm::IRunHud>(this); }
    void Initialize() override {}
    void RefreshCoins() override {}
    void RefreshPoints() override {}
    void RefreshTimeLeft() override {}
    void InitializeLives() override {}
    void SetLevelName(std::string_view) override {}
    void FaderOn(bool, float) override {}
    void SetCountdownActive(bool) override {}
    bool SetCountdownText(std::string_view) override { return false; }
    void SetReviveScreen(bool active) override
    {
        calls.push_back(std::string("Revive ") + (active ? "on" : "off"));
        if (gm::GameObject* layer = reviveLayer.Get())
            layer->SetActive(active);
    }
    void SetGameOverScreen(bool active) override { calls.push_back(Snapshot("GameOver ", active)); }
    void UpdateResultPanel() override { calls.push_back(Snapshot("Results", true)); }
    // Asks for activity in the hierarchy, so a layer that is on beneath a switched-off parent does
    // not count as shown.
    bool IsReviveScreenShown() const override
    {
        const gm::GameObject* layer = reviveLayer.Get();
        return layer && layer->ActiveInHierarchy();
    }
    gm::GameObject* HudObject() override { return &GetGameObject(); }

private:
    // A label ending in a space takes on or off: "GameOver " with true and two attempts starts
    // "GameOver on status=" and ends " attempts=2", while "Results" ignores the flag. A missing
    // game manager reads as "-" and a missing save as -1. The label must not be empty, since
    // back() is read.
    static std::string Snapshot(std::string what, bool active)
    {
        const gm::GameManager* game = gm::GameManager::Registered();
        gm::SaveManager* save = gm::SaveManager::Registered();
        if (what.back() == ' ')
            what += active ? "on" : "off";
        return what + " status=" + (game ? gm::ToString(game->Status) : "-") +
               " attempts=" + std::to_string(save ? save->GetAttempts() : -1);
    }
};

// A hero that registers itself, records the weapons it is handed and dies as the real one
// does: the killer is kept by the run state.
class StandInHero : public gm::PlayableCharacter, public gm::IWeaponHolder
{
public:
    std::vector<std::string> weapons;

    void Awake() override
    {
        PlayableCharacter::Awake();
        // The run state must exist before the hero wakes for the hero to be found through it;
        // MakeRun creates it ahead of the level manager. Clearing the source keeps a new hero from
        // carrying the previous one's killer.
        if (gm::GameManager* game = gm::GameManager::Registered())
        {
            game->SingletonPlayer = gm::Handle<gm::PlayableCharacter>(this);
            game->DamageSource = nullptr;
        }
    }
    void Die(const gm::DamageSource* source) override
    {
        // The killer is stored before the base class handles the death, so code that the death
        // sets off can already read it.
        if (gm::GameManager* game = gm::GameManager::Registered())
            game->DamageSource = source;
        PlayableCharacter::Die(source);
    }
    void ChangeWeapon(const std::string& weaponName, int forceTier) override
    {
        weapons.push_back(weaponName + "_T" + std::to_string(forceTier));
        // This is static and outlives the test, which is why SetUp resets it.
        gm::Player::LastUsedWeapon = gm::Player::WeaponChoice{weaponName, forceTier};
    }
    bool GetWorldBounds(gm::Bounds& out) const override
    {
        out = gm::Bounds{GetTransform().Position(), gm::Vec3(0.5f)};
        return true;
    }
};

// Keeps the names of the game events in arrival order; the copies matter because the listener is
// only handed a view.
class Events : public gm::IGameEventListener
{
public:
    std::vector<std::string> heard;
    void OnGameEvent(std::string_view name) override { heard.emplace_back(name); }
    int Count(std::string_view name) const
    {
        return static_cast<int>(std::count(heard.begin(), heard.end(), name));
    }
};

inline gm::Weapon MakeWeapon(std::string name, int tier)
{
    gm::Weapon weapon;
    weapon.WeaponName = std::move(name);
    weapon.WeaponTier = tier;
    return weapon;
}

inline gm::StoreItem Item(std::string id, std::string name, gm::StoreItem::BoostType boost, int32_t price,
                          float effect = 0.0f, int32_t tier = 1)
{
    gm::StoreItem item;
    item.UniqueId = std::move(id);
    item.Name = std::move(name);
    item.Type = gm::StoreItem::ItemType::Boost;
    item.Boost = boost;
    item.Price = price;
    item.BoostEffect = effect;
    item.Tier = tier;
    return item;
}

class RunEndTest : public ::testing::Test
{
protected:
    using Boost = gm::StoreItem::BoostType;

    // Static because it runs in the initializer of the engine member, before the fixture is
    // complete. The folder name joins process id, suite and test, so parallel processes and
    // different tests do not share one, and removing it first drops leftovers from an earlier run
    // with the same id.
    static gm::EngineConfig Config(gm::FixedClock& clock)
    {
        gm::EngineConfig config;
        config.seed = 11;
        config.clock = &clock;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        config.paths.dataDir = std::filesystem::temp_directory_path() /
                               ("gm-runend-" + std::to_string(::getpid()) + "-" +
                                std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(config.paths.dataDir);
        return config;
    }

    // Four boosts, the revive, and the coin gun's weapon entry.
    static std::vector<gm::StoreItem> Catalogue()
    {
        std::vector<gm::StoreItem> items = {
            Item("boost_speed", "Turbo", Boost::Speed, 100, 150.5f, 1),
            Item("boost_armor", "Shield", Boost::Armor, 200, 7.9f, 2),
            Item("boost_health", "Plating", Boost::Health, 300, 0.5f),
            Item("boost_time", "Antidote", Boost::Time, 400, 15.0f),
            Item("revive", "Revive", Boost::Revive, 500),
        };
        gm::StoreItem gun;
        gun.UniqueId = "weapon_scg";
        gun.Name = "Coin Gun";
        gun.Type = gm::StoreItem::ItemType::Weapon;
        items.push_back(gun);
        return items;
    }

    void SetUp() override
    {
        gm::Player::LastUsedWeapon.reset();
        engine.Events().Subscribe(events);
    }
    void TearDown() override
    {
        // The listener is destroyed before the engine, so it is taken off first. The flush comes
        // before the removal because a pending save could otherwise write into the folder again.
        engine.Events().Unsubscribe(events);
        engine.RunFlushHooks();
        std::filesystem::remove_all(engine.GetPaths().dataDir);
    }

    // The persistent managers, as the app's first scene makes them.
    void MakeServices(std::vector<gm::StoreItem> catalogue = Catalogue())
    {
        gm::Scene& s = engine.ActiveScene();
        save = &s.CreateObject("SaveManager").AddComponent<gm::SaveManager>();
        ads = &s.CreateObject("AdManager").AddComponent<gm::AdManager>();
        analytics = &s.CreateObject("AnalyticsManager").AddComponent<gm::AnalyticsManager>();
        store = &s.CreateObject("StoreItemManager")
                     .AddConfigured<gm::StoreItemManager>([&](gm::StoreItemManager& m)
                                                          { m.StoreItems = std::move(catalogue); });
    }

    // The run: weapons (with tier-3 weapons besides the coin gun, or only the coin gun), the HUD,
    // the run state and the runner loop, waiting for a boost panel to start it.
    void MakeRun(bool otherTierThreeWeapons = true)
    {
        gm::Scene& s = engine.ActiveScene();
        s.CreateObject("WeaponManager")
            .AddConfigured<gm::WeaponManager>(
                [&](gm::WeaponManager& m)
                {
                    m.DefaultWeaponName = "Pistol";
                    std::vector<gm::Weapon> pistols, guns;
                    for (int tier = 1; tier <= 3; ++tier)
                    {
                        // With the flag off, Pistol and Laser stop at tier 2 while SCG still
                        // reaches 3, so a search for a tier-3 weapon can find only SCG.
                        if (otherTierThreeWeapons || tier < 3)
                        {
                            pistols.push_back(MakeWeapon("Pistol", tier));
                            pistols.push_back(MakeWeapon("Laser", tier));
                        }
                        guns.push_back(MakeWeapon("SCG", tier));
                    }
                    m.Weapons = {gm::WeaponCategory{"Guns", pistols}, gm::WeaponCategory{"Coin guns", guns}};
                });
        hud = &s.CreateObject("HUD").AddComponent<RecordingHud>();
        game = &s.CreateObject("GameManager").AddComponent<gm::GameManager>();
        level = &s.CreateObject("LevelManager")
                     .AddConfigured<gm::LevelManager>(
                         [&](gm::LevelManager& l)
                         {
                             l.BoostPanel = true;
                             l.PlayableCharacters = {&heroTemplate};
                             l.DeathBounds = gm::Bounds{gm::Vec3(0.0f), gm::Vec3(100.0f)};
                             l.RecycleBounds = gm::Bounds{gm::Vec3(0.0f), gm::Vec3(100.0f)};
                         });
    }

    void Frames(int n, float dt = 1.0f / 30.0f)
    {
        for (int i = 0; i < n; ++i)
            engine.Step(dt);
    }
    // Runs frames until `done` holds, at most `limit` of them; false when it never did.
    template <typename F> bool FramesUntil(F done, int limit = 3000)
    {
        // The condition is checked before each step, so one that already holds costs no frame, and
        // once more after the last step. The default limit of 3000 frames at 30 a second is 100
        // seconds of game time.
        for (int i = 0; i < limit; ++i)
        {
            if (done())
                return true;
            engine.Step(1.0f / 30.0f);
        }
        return done();
    }

    StandInHero* Hero() const
    {
        // Null before MakeRun, when the hero has been destroyed, or when the player is of another
        // class.
        return game ? dynamic_cast<StandInHero*>(game->SingletonPlayer.Get()) : nullptr;
    }
    int LiveHeroes() const
    {
        int count = 0;
        for (const auto& h : level->CurrentPlayableCharacters)
            count += h.Get() != nullptr;
        return count;
    }
    // The hero dies, and a second later the revive screen is asked for.
    void KillHero(const gm::DamageSource* killer)
    {
        // Needs a live hero, as the pointer is dereferenced unchecked. 35 frames at 1/30 s are
        // about 1.17 s, just past the one-second delay.
        level->KillCharacter(*Hero(), killer);
        Frames(35);
    }

    gm::ScriptedAdService& AdService()
    {
        // The cast is unchecked and relies on the engine created from Config using the scripted
        // service; the analytics cast below rests on the same.
        return static_cast<gm::ScriptedAdService&>(engine.Services().Ads());
    }
    gm::RecordingAnalyticsService& Sent()
    {
        return static_cast<gm::RecordingAnalyticsService&>(engine.Services().Analytics());
    }
    int SentCount(std::string_view name)
    {
        const auto& events = Sent().events;
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.name == name; }));
    }

    // Members are built in this order and destroyed in reverse. The clock comes before the engine
    // because Config passes its address on, and so it also outlives the engine.
    gm::FixedClock clock{std::chrono::sys_days{std::chrono::December / 24 / 2026} + std::chrono::hours(12)};
    gm::Engine engine{Config(clock)};
    gm::Template heroTemplate{"Hero", [](gm::GameObject& root) { root.AddComponent<StandInHero>(); }};
    Events events;
    gm::SaveManager* save = nullptr;
    gm::AdManager* ads = nullptr;
    gm::AnalyticsManager* analytics = nullptr;
    gm::StoreItemManager* store = nullptr;
    RecordingHud* hud = nullptr;
    gm::GameManager* game = nullptr;
    gm::LevelManager* level = nullptr;
};
} // namespace runend_test
