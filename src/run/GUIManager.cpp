/*
 * Fills the run's HUD from the game and level state and opens and closes its screens. Other code
 * reaches it through the IRunHud interface registered in OnEnable, while pause and game start
 * arrive as events. The Refresh methods read the current state themselves, so callers pass no
 * values. Missing widgets or managers are skipped, which leaves whatever was shown before. The
 * number texts keep a buffer that is rebuilt only when the value changes.
 */
#include "run/GUIManager.h"

#include "platform/animation/Animator.h"
#include "platform/core/BitCast.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/format/NetFormat.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenFader.h"
#include "platform/ui/Text.h"
#include "run/DamageSource.h"
#include "run/GameManager.h"
#include "run/IResultPanel.h"
#include "run/ISoundSwitches.h"
#include "run/LevelManager.h"
#include "run/PlayableCharacter.h"

#include <algorithm>

namespace gm
{
void GUIManager::OnEnable()
{
    GetScene().RegisterInterface<IRunHud>(this);
    GetEngine().Events().Subscribe(*this);
}

void GUIManager::OnDisable()
{
    GetEngine().Events().Unsubscribe(*this);
    GetScene().UnregisterInterface<IRunHud>(this);
}

void GUIManager::OnGameEvent(std::string_view eventName)
{
    if (eventName == "PauseOn")
        SetPause(true);
    else if (eventName == "PauseOff")
        SetPause(false);
    else if (eventName == "GameStart")
        OnGameStart();
}

void GUIManager::Update()
{
    // The revive layer hosts the revive screen; once the run has gone on (or ended) through
    // any path, it is no longer wanted.
    const GameManager* game = GameManager::Registered();
    // Paused is let through along with LifeLost, so pausing over the revive screen does not close
    // it. With no game registered the screen is left alone.
    if (GameObject* revive = ReviveScreen.Get(); revive && revive->ActiveSelf() && game &&
                                                 game->Status != GameManager::GameStatus::LifeLost &&
                                                 game->Status != GameManager::GameStatus::Paused)
        revive->SetActive(false);
}

void GUIManager::SetText(ui::Text* text, const std::string& value)
{
    // Compared first, so a refresh that yields the same words leaves the widget untouched.
    if (text && text->GetText() != value)
        text->SetText(value);
}

void GUIManager::Initialize()
{
    RefreshPoints();
    RefreshTimeLeft();
    RefreshCoins();
    const LevelManager* level = LevelManager::Registered();
    // The panel is only ever switched on here; a level without the boost panel leaves it as the
    // scene has it.
    if (GameObject* panel = BoostPanel.Get(); panel && level && level->BoostPanel)
        panel->SetActive(true);
    if (const IRunProfile* profile = IRunProfile::Current())
    {
        const std::string name = profile->CurrentPlayerName();
        SetText(PlayerNameHUD.Get(), name);
        SetText(PlayerNameResults.Get(), name);
    }
    InitializeLives();
    // Only an empty countdown is hidden; one that already has text stays as it is.
    if (ui::Text* countdown = CountdownText.Get(); countdown && countdown->GetText().empty())
        countdown->GetGameObject().SetActive(false);
}

void GUIManager::InitializeLives()
{
    GameObject* container = HeartsContainer.Get();
    const GameManager* game = GameManager::Registered();
    if (!container || !game)
        return;
    // The old icons go first, so another call redraws the row instead of adding to it.
    for (Transform* child : container->GetTransform().Children())
        GetScene().Destroy(child->GetGameObject());
    const auto* containerRect = container->GetComponent<ui::RectTransform>();
    const float width = containerRect ? containerRect->Width() : 0.0f;
    const Resources& resources = GetEngine().GetResources();
    for (int32_t i = 0; i < game->TotalLives; ++i)
    {
        // With 3 lives in total and 2 left, 3 - 2 = 1, so icon 0 is empty and icons 1 and 2 are
        // full.
        const bool lost = i < game->TotalLives - game->CurrentLives;
        const Template* heart = resources.LoadTemplate(lost ? kHeartEmpty : kHeartFull);
        // A missing template leaves a gap: the index still advances, so the other icons keep their
        // places.
        if (!heart)
            continue;
        GameObject& copy = GetScene().Instantiate(*heart, container);
        // From the container's right edge leftward, one icon width apart; the lost lives come
        // first and show empty.
        auto* rect = copy.GetComponent<ui::RectTransform>();
        // An icon taller than the row is shown at the row's height.
        if (rect && containerRect && rect->SizeDelta.y > containerRect->SizeDelta.y &&
            rect->SizeDelta.y > 0.0f)
            rect->SizeDelta *= containerRect->SizeDelta.y / rect->SizeDelta.y;
        // Read after the scaling above, so shrunken icons stay side by side. A row 200 wide with
        // icons 40 wide puts them at x 100, 60 and 20.
        const float step = rect ? rect->SizeDelta.x : 0.0f;
        const Vec3 at(width / 2.0f - step * static_cast<float>(i), 0.0f, 0.0f);
        // A UI rectangle places itself by its anchored position (its transform's own offset
        // would count on top of it).
        if (rect)
            rect->AnchoredPosition = Vec2(at);
        else
            copy.GetTransform().SetLocalPosition(at);
    }
}

void GUIManager::SetPause(bool state)
{
    if (GameObject* screen = PauseScreen.Get())
        screen->SetActive(state);
    // The labels are read afresh each time the pause screen opens, so a switch changed elsewhere
    // shows correctly.
    if (state)
        RefreshSoundLabels();
}

void GUIManager::RefreshSoundLabels()
{
    const ISoundSwitches* sound = FindSoundSwitches ? FindSoundSwitches(false) : nullptr;
    if (!sound)
        return;
    SetText(MusicLabel.Get(), sound->IsMusicOn() ? "MUSIC: ON" : "MUSIC: OFF");
    SetText(SoundLabel.Get(), sound->IsSfxOn() ? "SOUND: ON" : "SOUND: OFF");
}

void GUIManager::SetCountdownActive(bool state)
{
    if (ui::Text* countdown = CountdownText.Get())
        countdown->GetGameObject().SetActive(state);
}

// The result tells whether there was a widget to write to. The text does not become visible by
// this; SetCountdownActive does that.
bool GUIManager::SetCountdownText(std::string_view newText)
{
    ui::Text* countdown = CountdownText.Get();
    if (!countdown)
        return false;
    countdown->SetText(newText);
    return true;
}

void GUIManager::SetGameOverScreen(bool state)
{
    if (GameObject* screen = GameOverScreen.Get())
        screen->SetActive(state);
}

void GUIManager::SetReviveScreen(bool state)
{
    if (GameObject* screen = ReviveScreen.Get())
        screen->SetActive(state);
}

bool GUIManager::IsReviveScreenShown() const
{
    const GameObject* screen = ReviveScreen.Get();
    // Parents count too: a screen that is active itself but sits under an inactive object is not
    // shown.
    return screen && screen->ActiveInHierarchy();
}

// Hands the results over only when the panel, the game and the level all exist; there are no
// partial results.
void GUIManager::UpdateResultPanel()
{
    IResultPanel* panel = IResultPanel::Current();
    const GameManager* game = GameManager::Registered();
    const LevelManager* level = LevelManager::Registered();
    if (!panel || !game || !level)
        return;
    // Barricades are not enemies: they stay out of the results.
    const EnemyKillTable kills = {{&DamageSource::GreenZombie(), game->GreenZombiesKilled},
                                  {&DamageSource::BlueZombie(), game->BlueZombiesKilled},
                                  {&DamageSource::SecurityDrone(), game->SecurityDronesKilled},
                                  {&DamageSource::MiniBoss(), game->MiniBossesKilled}};
    // Summed from the same table the panel receives, so the total matches its rows: 5, 3, 2 and 1
    // give 11.
    int32_t total = 0;
    for (const auto& entry : kills)
        total += entry.second;
    panel->SetSessionResult(level->DistanceTraveled, total, game->Coins, kills);
}

void GUIManager::RefreshPoints()
{
    ui::Text* text = PointsText.Get();
    const LevelManager* level = LevelManager::Registered();
    if (!text || !level)
        return;
    // The exact bits are compared, so the same value never formats twice, and `_pointsKnown`
    // covers the first call, when no value has been formatted yet. Going from 12.1 to 12.2
    // rebuilds the buffer as "12 m" again, and SetText then finds nothing to write.
    if (const uint32_t bits = BitCast<uint32_t>(level->DistanceTraveled);
        !_pointsKnown || bits != _pointsBits)
    {
        // "{0:0} m" without reading a composite format every frame.
        NetFormat::ToStringTo(_pointsBuffer, level->DistanceTraveled, "0");
        _pointsBuffer += " m";
        _pointsKnown = true;
        _pointsBits = bits;
    }
    // Called even when the buffer was not rebuilt, so a widget whose text was changed elsewhere
    // gets the right words back.
    SetText(text, _pointsBuffer);
}

void GUIManager::RefreshCoins()
{
    ui::Text* text = CoinsText.Get();
    const GameManager* game = GameManager::Registered();
    if (!text || !game)
        return;
    // An integer needs no bit comparison; otherwise this works as in RefreshPoints.
    if (!_coinsKnown || game->Coins != _coinsShown)
    {
        NetFormat::ToStringTo(_coinsBuffer, game->Coins, "0");
        _coinsKnown = true;
        _coinsShown = game->Coins;
    }
    SetText(text, _coinsBuffer);
}

void GUIManager::RefreshTimeLeft()
{
    ui::Text* text = TimeText.Get();
    const GameManager* game = GameManager::Registered();
    if (!text || !game)
        return;
    if (const uint32_t bits = BitCast<uint32_t>(game->TimeLeft); !_timeKnown || bits != _timeBits)
    {
        // Three decimals are shown, so 12.5 reads "12.500".
        NetFormat::ToStringTo(_timeBuffer, game->TimeLeft, "0.000");
        _timeKnown = true;
        _timeBits = bits;
    }
    SetText(text, _timeBuffer);
}

void GUIManager::RefreshPlayerHealth()
{
    ui::Image* bar = HealthBar.Get();
    const GameManager* game = GameManager::Registered();
    const PlayableCharacter* hero = game ? game->SingletonPlayer.Get() : nullptr;
    float health = 0.0f, total = 0.0f;
    // A total of 0 would divide by zero. In this and the other cases the bar keeps its last fill.
    if (!bar || !hero || !hero->GetHealth(health, total) || total == 0.0f)
        return;
    // Not clamped: a health boost shows a full gauge (the image caps the fill it draws).
    bar->FillAmount = health / total;
}

void GUIManager::RefreshPlayerInfection()
{
    ui::Image* mask = InfectionMask.Get();
    const GameManager* game = GameManager::Registered();
    if (!mask || !game || game->TotalSeconds == 0.0f)
        return;
    // With 60 s in total and 15 left the mask is at 0.75. Time gained beyond the total would make
    // it negative, so it is held at 0.
    mask->FillAmount = std::max(1.0f - game->TimeLeft / game->TotalSeconds, 0.0f);
}

void GUIManager::SetLevelName(std::string_view name)
{
    ui::Text* text = LevelText.Get();
    if (!text)
        return;
    // The first entry whose scene name matches wins; a name not in the table clears the text
    // below, so no earlier title lingers.
    for (const auto& [scene, title] : LevelTitles)
        if (scene == name)
        {
            text->SetText(title);
            return;
        }
    text->SetText({});
}

void GUIManager::FaderOn(bool state, float duration)
{
    // Black either way: only the alpha tells on from off.
    FaderTo(Color(0.0f, 0.0f, 0.0f, state ? 1.0f : 0.0f), duration);
}

void GUIManager::FaderTo(const Color& newColor, float duration)
{
    ui::Image* fader = Fader.Get();
    if (!fader)
        return;
    // The object must be active for the cover to be seen. It is not switched off here, not even
    // for a fade to clear.
    fader->GetGameObject().SetActive(true);
    // Unscaled time lets the fade run on while game time is slowed or stopped. Without a
    // ScreenFader the colour is set at once and the duration has no effect.
    if (auto* run = fader->GetComponent<ui::ScreenFader>())
        run->FadeTo(newColor, duration, ui::ScreenFader::TimeBase::Unscaled);
    else
        fader->Color = newColor;
}

void GUIManager::AnimateTimer()
{
    if (Animator* animator = TimerAnimator.Get())
        animator->SetTrigger("Healed");
}

void GUIManager::AnimateHealth()
{
    if (Animator* animator = HealthAnimator.Get())
        animator->SetTrigger("Healed");
}

void GUIManager::Restart()
{
    if (LevelManager* level = LevelManager::Registered())
        level->GameOverAction();
}

void GUIManager::ToggleMusic()
{
    if (ISoundSwitches* sound = FindSoundSwitches ? FindSoundSwitches(true) : nullptr)
        sound->SetMusic(!sound->IsMusicOn());
    // Comes after the switch, so the label shows the new state.
    RefreshSoundLabels();
}

void GUIManager::ToggleSfx()
{
    if (ISoundSwitches* sound = FindSoundSwitches ? FindSoundSwitches(true) : nullptr)
        sound->SetSfx(!sound->IsSfxOn());
    RefreshSoundLabels();
}
} // namespace gm
