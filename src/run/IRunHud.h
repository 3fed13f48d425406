#pragma once

#include <string>
#include <string_view>

namespace gm
{
class Scene;

// What the run core asks of the in-game HUD. The HUD registers itself on its scene
// (`scene.RegisterInterface<IRunHud>(this)`) and removes itself when it goes; with none
// registered every refresh is skipped.
class IRunHud
{
public:
    virtual ~IRunHud() = default;

    virtual void Initialize() = 0;
    virtual void RefreshCoins() = 0;
    virtual void RefreshPoints() = 0;
    virtual void RefreshTimeLeft() = 0;
    virtual void InitializeLives() = 0;
    virtual void SetLevelName(std::string_view name) = 0;
    // Fades to black (`fadeOut`) or from black over `duration` seconds.
    virtual void FaderOn(bool fadeOut, float duration) = 0;
    virtual void SetCountdownActive(bool active) = 0;
    // False when the HUD has no countdown text to set.
    virtual bool SetCountdownText(std::string_view text) = 0;
    virtual void SetReviveScreen(bool active) = 0;
    // The hero's health gauge and infection gauge (the hero asks after each change).
    virtual void RefreshPlayerHealth() {}
    virtual void RefreshPlayerInfection() {}
    // The "Healed" animations of the timer (anti-virus pickup) and the health gauge (health pickup).
    virtual void AnimateTimer() {}
    virtual void AnimateHealth() {}
    // The game-over layer and the pause layer.
    virtual void SetGameOverScreen(bool /*active*/) {}
    // Fills the result panel with the run just booked into the save.
    virtual void UpdateResultPanel() {}
    // The revive screen is up: it, not the runner loop, decides how the run goes on.
    virtual bool IsReviveScreenShown() const { return false; }
    virtual void SetPause(bool /*active*/) {}
    // The object holding the HUD, where the control overlays live ("Canvas/LeftRight").
    virtual class GameObject* HudObject() = 0;

    // The HUD of the active scene, or nullptr.
    static IRunHud* Current();
};

// What the HUD shows of the player's profile (kept in the save record). The scene that holds
// both registers one; without it the designation stays as built.
class IRunProfile
{
public:
    virtual ~IRunProfile() = default;
    // Empty when the save names no robot yet.
    virtual std::string CurrentPlayerName() const = 0;

    static IRunProfile* Current();
};

// What the run core, the enemies and the mini boss tell analytics. The analytics manager
// registers itself on the persistent scene; with none registered the call is skipped.
class IRunAnalytics
{
public:
    virtual ~IRunAnalytics() = default;
    virtual void OnOpeningPanelsLoaded() = 0;
    // `enemyName` is the enemy's object name. Sent once per launch of the app: keeping to
    // that is the sender's part.
    virtual void OnFirstEnemyEncountered(std::string_view enemyName) = 0;
    virtual void OnMiniBossEncountered() = 0;
    virtual void OnMiniBossDefeated() = 0;

    static IRunAnalytics* Current();
};
} // namespace gm
