/*
 * Supplies the fakes and the fixture with which the run tests observe a level without a real HUD
 * or hero model. FakeHud and EventLog turn HUD calls and game events into lists of strings that
 * tests compare, and FakeHero stands in as the playable character. A test calls MakeLevel first,
 * then steps the engine so that the level starts and spawns from heroTemplate, and only then asks
 * Hero() for the result. The fixture owns the template and the event log, while the scene owns the
 * game manager and the level.
 */
#pragma once

#include "platform/core/EventBus.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "run/GameManager.h"
#include "run/IRunHud.h"
#include "run/LevelManager.h"
#include "run/PlayableCharacter.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

// Records what the run core asks of the HUD.
class FakeHud : public gm::Component, public gm::IRunHud
{
public:
    std::vector<std::string> calls;
    // Registered only while enabled, so the scene does not keep a pointer to a disabled or
    // destroyed HUD.
    void OnEnable() override { GetScene().RegisterInterface<gm::IRunHud>(this); }
    void OnDisable() override { GetScene().UnregisterInterface<gm::IRunHud>(this); }
    void Initialize() override { calls.push_back("Initialize"); }
    void RefreshCoins() override { calls.push_back("RefreshCoins"); }
    void RefreshPoints() override { calls.push_back("RefreshPoints"); }
    void RefreshTimeLeft() override { calls.push_back("RefreshTimeLeft"); }
    void InitializeLives() override { calls.push_back("InitializeLives"); }
    void SetLevelName(std::string_view n) override { calls.push_back("SetLevelName " + std::string(n)); }
    void FaderOn(bool out, float d) override
    {
        // The duration is cut to whole seconds: a fade of 0.5 is recorded with 0.
        calls.push_back(std::string("FaderOn ") + (out ? "out " : "in ") +
                        std::to_string(static_cast<int>(d)));
    }
    void SetCountdownActive(bool a) override
    {
        calls.push_back(std::string("Countdown ") + (a ? "on" : "off"));
    }
    bool SetCountdownText(std::string_view t) override
    {
        calls.push_back("Text " + std::string(t));
        return true;
    }
    void SetReviveScreen(bool a) override { calls.push_back(std::string("Revive ") + (a ? "on" : "off")); }
    gm::GameObject* HudObject() override { return &GetGameObject(); }

    // Counts whole strings, not prefixes: "Countdown off" matches, "Countdown" alone would give 0.
    int Count(const std::string& call) const
    {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

// A hero that records its deaths.
class FakeHero : public gm::PlayableCharacter
{
public:
    int infectionDeaths = 0;
    // Only counts; the base method is not called, so an infection has no further effect on this
    // hero here.
    void DieByInfection() override { ++infectionDeaths; }
    // A fixed box of half extent 0.5 around the position, so moving the transform is enough to
    // take the hero out of the bounds.
    bool GetWorldBounds(gm::Bounds& out) const override
    {
        out = gm::Bounds{GetTransform().Position(), gm::Vec3(0.5f)};
        return true;
    }
};

class EventLog : public gm::IGameEventListener
{
public:
    std::vector<std::string> events;
    // The view is copied into a string, because the log outlives the call.
    void OnGameEvent(std::string_view name) override { events.emplace_back(name); }
};

class RunTest : public EngineTest
{
protected:
    void SetUp() override { engine.Events().Subscribe(events); }
    void TearDown() override
    {
        // Must come before the base teardown: the log is a member of this fixture, and the bus
        // should not be left referring to it.
        engine.Events().Unsubscribe(events);
        EngineTest::TearDown();
    }

    // A game scene with the given level settings; Start runs on the first frame.
    gm::LevelManager& MakeLevel(int countdown, std::string startText, bool boostPanel = false)
    {
        game = &scene().CreateObject("GameManager").AddComponent<gm::GameManager>();
        level = &scene()
                     .CreateObject("LevelManager")
                     .AddConfigured<gm::LevelManager>(
                         [&](gm::LevelManager& l)
                         {
                             l.StartCountdown = countdown;
                             // Moves the parameter out through the reference capture, so this
                             // callback can deliver the text once only.
                             l.StartText = std::move(startText);
                             l.BoostPanel = boostPanel;
                             // Points at the fixture's member, so a test can assign another
                             // template to heroTemplate up to the moment the hero is spawned.
                             l.PlayableCharacters = {&heroTemplate};
                             // Centre and half extents: the box runs from -10 to 10 on each axis.
                             l.DeathBounds = gm::Bounds{gm::Vec3(0.0f), gm::Vec3(10.0f)};
                             l.RecycleBounds = gm::Bounds{gm::Vec3(0.0f), gm::Vec3(10.0f)};
                         });
        return *level;
    }

    // Needs MakeLevel to have run, as level is null before it. Gives null while no hero exists.
    // The cast is unchecked, so a replaced heroTemplate must still create a FakeHero or a type
    // derived from it.
    FakeHero* Hero() const
    {
        return level->CurrentPlayableCharacters.empty()
                   ? nullptr
                   : static_cast<FakeHero*>(level->CurrentPlayableCharacters[0].Get());
    }

    gm::Template heroTemplate{"Hero", [](gm::GameObject& root) { root.AddComponent<FakeHero>(); }};
    gm::GameManager* game = nullptr;
    gm::LevelManager* level = nullptr;
    EventLog events;
};
