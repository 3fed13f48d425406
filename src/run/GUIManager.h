#pragma once

#include "platform/core/EventBus.h"
#include "platform/core/Handle.h"
#include "platform/core/Singleton.h"
#include "platform/render/Color.h"
#include "run/IRunHud.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gm
{
class ISoundSwitches;
class Animator;
namespace ui
{
class Image;
class Text;
} // namespace ui

// The game scene's heads-up display: the distance, the run's coins, the infection timer, the
// hero's health and infection gauges, the lives as hearts, the robot's designation, the
// countdown and the level name; and the switches of the run's full-screen layers (pause,
// revive, game over, boost panel) and of the black fader. Every value shown is read from the
// run at refresh time; the HUD keeps no run state of its own. Texts are formatted into buffers
// kept by the HUD, so refreshing every frame does not allocate.
//
// Registers as the scene's IRunHud while switched on.
class GUIManager : public SceneSingleton<GUIManager>, public IRunHud, public IGameEventListener
{
public:
    Handle<GameObject> PauseScreen;
    Handle<GameObject> GameOverScreen;
    Handle<GameObject> ReviveScreen;
    Handle<GameObject> HeartsContainer;
    Handle<ui::Text> PointsText;
    Handle<ui::Text> CoinsText;
    Handle<ui::Text> TimeText;
    Handle<ui::Text> LevelText;
    Handle<ui::Text> CountdownText;
    Handle<ui::Image> Fader;
    Handle<ui::Image> HealthBar;
    Handle<ui::Image> InfectionMask;
    Handle<ui::Text> PlayerNameHUD;
    Handle<ui::Text> PlayerNameResults;
    Handle<GameObject> BoostPanel;
    Handle<Animator> TimerAnimator;
    Handle<Animator> HealthAnimator;
    // The pause layer's sound switches, labelled with what they are set to.
    Handle<ui::Text> MusicLabel;
    Handle<ui::Text> SoundLabel;
    // How the switches reach the sound (set by the HUD builder): the registered one, or with
    // `make` one made if there is none; null, or an empty answer, leaves the sound alone.
    ISoundSwitches* (*FindSoundSwitches)(bool make) = nullptr;
    // What the level text shows for each scene the runner loop names: the stretch's name for
    // the player. A scene not listed shows nothing, so no internal name reaches the screen.
    std::vector<std::pair<std::string, std::string>> LevelTitles;

    static constexpr std::string_view kHeartFull = "GUI/GUIHeartFull";
    static constexpr std::string_view kHeartEmpty = "GUI/GUIHeartEmpty";

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnGameEvent(std::string_view eventName) override;

    // IRunHud.
    void Initialize() override;
    void InitializeLives() override;
    virtual void OnGameStart() {}
    void SetPause(bool state) override;
    void SetCountdownActive(bool state) override;
    bool SetCountdownText(std::string_view newText) override;
    void SetGameOverScreen(bool state) override;
    void SetReviveScreen(bool state) override;
    // Hands the run's distance, coins and kills per enemy kind to the scene's result panel.
    void UpdateResultPanel() override;
    bool IsReviveScreenShown() const override;
    void RefreshPoints() override;
    void RefreshCoins() override;
    void RefreshTimeLeft() override;
    void RefreshPlayerHealth() override;
    void RefreshPlayerInfection() override;
    void SetLevelName(std::string_view name) override;
    // To black with alpha 1 (`state`) or 0 over `duration` seconds.
    void FaderOn(bool state, float duration) override;
    void FaderTo(const Color& newColor, float duration);
    void AnimateTimer() override;
    void AnimateHealth() override;
    GameObject* HudObject() override { return &GetGameObject(); }

    // A fresh run: the game scene loaded again.
    void Restart();
    void ToggleMusic();
    void ToggleSfx();

private:
    static void SetText(ui::Text* text, const std::string& value);
    void RefreshSoundLabels();

    // Each label's text and the value it was made from: a value that did not change since the
    // last frame (a paused run, a timer held, coins not picked up) is not formatted again.
    std::string _pointsBuffer;
    std::string _coinsBuffer;
    std::string _timeBuffer;
    bool _pointsKnown = false, _coinsKnown = false, _timeKnown = false;
    uint32_t _pointsBits = 0, _timeBits = 0;
    int32_t _coinsShown = 0;
};
} // namespace gm
