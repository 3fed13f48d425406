/*
 * Carries a level from its intro fade to the scene change. Start places the characters and goes
 * through PrepareStart, directly or by a countdown, to LevelStart, which puts the run in progress.
 * Update drains the timer, adds distance and raises Speed, which the temporary factor also
 * changes. A kill takes the character off the list, waits a second and raises the revive screen;
 * LifeLostAction can place new characters, while GameOverAction loads the active scene again. The
 * waits are routines, so what follows a co_await runs later and must look up its objects again.
 */
#include "run/LevelManager.h"

#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/format/NetFormat.h"
#include "run/DamageTaken.h"
#include "run/GameManager.h"
#include "run/IRunHud.h"
#include "run/PlayableCharacter.h"

#include <algorithm>

namespace gm
{
void LevelManager::Start()
{
    Speed = InitialSpeed;
    DistanceTraveled = 0.0f;
    InstantiateCharacters();
    ManageControlScheme();
    GameManager* game = GameManager::Instance();
    _savedPoints = game->Points;
    game->SetStatus(GameManager::GameStatus::BeforeGameStart);
    game->SetPointsPerSecond(PointsPerSecond);
    if (IRunHud* hud = IRunHud::Current())
    {
        hud->SetLevelName(GetEngine().ActiveScene().Name());
        hud->FaderOn(false, IntroFadeDuration);
    }
    PrepareStart();
}

// Clearing the list drops handles and destroys no object: a character still alive would stay in
// the scene but get no more button actions.
void LevelManager::InstantiateCharacters()
{
    // No persistent character selection exists in this game: the level's list is the source.
    CurrentPlayableCharacters.clear();
    // With no templates it leaves before the event, so its listeners hear nothing.
    if (PlayableCharacters.empty())
        return;
    const Vec3 start = StartingPosition ? StartingPosition->GetTransform().Position() : Vec3(0.0f);
    for (std::size_t i = 0; i < PlayableCharacters.size(); ++i)
    {
        const Template* tmpl = PlayableCharacters[i];
        if (!tmpl)
            continue;
        // Spacing goes by template index, so a null template leaves a gap: from x = 0 with spacing
        // 1, entries 0 and 2 stand at 0 and 2 when entry 1 is null.
        const Vec3 position(start.x + DistanceBetweenCharacters * static_cast<float>(i), start.y, start.z);
        GameObject& copy = GetScene().Instantiate(*tmpl, position, EulerDegrees(0, 0, tmpl->rotationZ));
        if (auto* character = copy.GetComponent<PlayableCharacter>())
        {
            character->SetInitialPosition(copy.GetTransform().Position());
            CurrentPlayableCharacters.emplace_back(character);
        }
        else
            log::Error("Character template \"{}\" has no PlayableCharacter component", tmpl->name);
    }
    GetEngine().Events().Trigger("PlayableCharactersInstantiated");
}

void LevelManager::ManageControlScheme()
{
    IRunHud* hud = IRunHud::Current();
    GameObject* root = hud ? hud->HudObject() : nullptr;
    if (!root)
        return;
    // Any scheme other than the two named falls to the swipe zone. The chosen overlay is switched
    // on and no other is switched off.
    const char* path = ControlScheme == Controls::SingleButton ? "Canvas/MainActionButton"
                       : ControlScheme == Controls::LeftRight  ? "Canvas/LeftRight"
                                                               : "Canvas/SwipeZone";
    if (GameObject* overlay = root->FindChild(path))
        overlay->SetActive(true);
}

void LevelManager::PrepareStart()
{
    // While the flag is set, starting is left to other code, which has to call LevelStart itself.
    if (BoostPanel)
        return;
    if (StartCountdown >= 1)
    {
        GameManager::Instance()->SetStatus(GameManager::GameStatus::BeforeGameStart);
        StartRoutine(PrepareStartCountdown());
    }
    else
        LevelStart();
}

Routine LevelManager::PrepareStartCountdown()
{
    // Counts on a copy, so StartCountdown is still whole for the next ResetLevel. With 3 and a
    // StartText, the HUD shows 3, 2, 1 and the text, one second each, and LevelStart follows the
    // fourth wait. The HUD is looked up again after each wait, since it may have gone meanwhile.
    int32_t n = StartCountdown;
    if (IRunHud* hud = IRunHud::Current())
        hud->SetCountdownActive(true);
    while (n > 0)
    {
        if (IRunHud* hud = IRunHud::Current())
            hud->SetCountdownText(NetFormat::ToString(n));
        --n;
        co_await WaitForSeconds(1.0f);
    }
    if (n == 0 && !StartText.empty())
    {
        if (IRunHud* hud = IRunHud::Current())
            hud->SetCountdownText(StartText);
        co_await WaitForSeconds(1.0f);
    }
    if (IRunHud* hud = IRunHud::Current())
        hud->SetCountdownActive(false);
    LevelStart();
}

void LevelManager::LevelStart()
{
    GameManager* game = GameManager::Instance();
    // Status and scoring are set before the event, so its listeners find the run already in
    // progress.
    game->SetStatus(GameManager::GameStatus::GameInProgress);
    game->AutoIncrementScore(true);
    GetEngine().Events().Trigger("GameStart");
}

void LevelManager::ResetLevel()
{
    InstantiateCharacters();
    PrepareStart();
}

void LevelManager::Update()
{
    GameManager* game = GameManager::Instance();
    const float dt = GetTime().DeltaTime();
    if (!game->TimerHalted())
        game->ChangeTimeLeft(-dt);
    // A fresh copy each frame; AllCharactersAreDead puts the points back to it.
    _savedPoints = game->Points;
    // Speed is divided by five to get distance per second: at Speed 10, a step of 0.5 seconds adds
    // 1.
    if (game->RunAdvancing())
        DistanceTraveled += Speed / 5.0f * dt;
    if (IRunHud* hud = IRunHud::Current())
        hud->RefreshPoints();
    // No clamp: the last step may overshoot the maximum, and that is kept.
    if (Speed < MaximumSpeed)
        Speed += SpeedAcceleration * dt;
    // Comes after the acceleration: when a factor ends, the saved speed replaces whatever was
    // gained while it was active.
    HandleSpeedFactor();
    RunningTime += dt;
}

// Not held to MaximumSpeed. While a temporary factor is active the new value lasts only until the
// factor ends and the saved speed returns; the same goes for AddSpeed.
void LevelManager::SetSpeed(float newSpeed)
{
    Speed = newSpeed;
}
void LevelManager::AddSpeed(float speedAdded)
{
    Speed += speedAdded;
}

void LevelManager::TemporarilyMultiplySpeed(float factor, float duration)
{
    _temporarySpeedFactor = factor;
    _temporarySpeedFactorRemainingTime = duration;
    // Saved only by the first call, so factors replace each other instead of stacking: at Speed
    // 20, a factor of 2 gives 40, and a factor of 3 during it gives 60, not 120.
    if (!_temporarySpeedFactorActive)
        _temporarySavedSpeed = Speed;
    Speed = _temporarySavedSpeed * factor;
    _temporarySpeedFactorActive = true;
}

void LevelManager::HandleSpeedFactor()
{
    if (!_temporarySpeedFactorActive)
        return;
    // The speed returns on the first call that finds no time left: 0.3 seconds with frames of 0.2
    // goes to 0.1, then -0.1, and the third call restores it.
    if (_temporarySpeedFactorRemainingTime > 0.0f)
        _temporarySpeedFactorRemainingTime -= GetTime().DeltaTime();
    else
    {
        _temporarySpeedFactorActive = false;
        Speed = _temporarySavedSpeed;
    }
}

bool LevelManager::CheckRecycleCondition(const Bounds& objectBounds, float destroyDistance)
{
    // Grown on the stack: every recycling object asks each frame.
    Bounds grown = RecycleBounds;
    grown.extents += Vec3(destroyDistance);
    return !objectBounds.Intersects(grown);
}

bool LevelManager::CheckDeathCondition(const Bounds& objectBounds) const
{
    return !objectBounds.Intersects(DeathBounds);
}

void LevelManager::GotoLevel(const std::string& levelName)
{
    if (IRunHud* hud = IRunHud::Current())
        hud->FaderOn(true, OutroFadeDuration);
    StartRoutine(GotoLevelCo(levelName));
}

// Takes the name by value: the routine still needs it after the wait, when the caller's string may
// be gone.
Routine LevelManager::GotoLevelCo(std::string levelName)
{
    if (GetTime().TimeScale() > 0.0f)
        co_await WaitForSeconds(OutroFadeDuration);
    GameManager::Instance()->UnPause();
    GetEngine().Scenes().LoadScene(levelName.empty() ? "MainMenu" : levelName);
}

void LevelManager::GameOverAction()
{
    // A restart from the player's pause keeps the world still until the new run: paused, the
    // scene change goes on at once and unpauses only just before the load. Unpausing first
    // would let the run play on under the second of the fade.
    if (GetTime().TimeScale() > 0.0f)
        GameManager::Instance()->UnPause();
    GotoLevel(GetEngine().ActiveScene().Name());
}

void LevelManager::LifeLostAction()
{
    // The continue button would bring a hero back behind the revive screen's back, for free and
    // past its offers; a revive from the screen then makes a second one. While the screen is up,
    // how the run goes on is its decision.
    if (const IRunHud* hud = IRunHud::Current(); hud && hud->IsReviveScreenShown())
    {
        log::Debug("Continue ignored: the revive screen decides");
        return;
    }
    ResetLevel();
}

void LevelManager::KillCharacter(PlayableCharacter& player, const DamageSource* source)
{
    if (DamageTaken* taken = DamageTaken::Instance())
        taken->RecordDeath(source);
    // The routine gets a handle, not the reference, because the character may be destroyed before
    // it ends.
    StartRoutine(KillCharacterCo(Handle<PlayableCharacter>(player), source));
}

Routine LevelManager::KillCharacterCo(Handle<PlayableCharacter> player, const DamageSource* source)
{
    // Off the list before Die, so no further button action reaches a dying character; handles that
    // no longer resolve go too. `source` is used only before the wait and need not outlive it.
    std::erase_if(CurrentPlayableCharacters,
                  [&](const Handle<PlayableCharacter>& h) { return !h || h == player; });
    if (PlayableCharacter* p = player.Get())
        p->Die(source);
    co_await WaitForSeconds(1.0f);
    AllCharactersAreDead();
}

void LevelManager::AllCharactersAreDead()
{
    if (LifeLostExplosion)
    {
        Vec3 at(0.0f);
        // Takes the camera's x and y but stays on the z = 0 plane; without a tagged camera the
        // effect appears at the origin.
        if (GameObject* camera = GetScene().FindWithTag("MainCamera"))
            at = Vec3(camera->GetTransform().Position().x, camera->GetTransform().Position().y, 0.0f);
        GetScene().Instantiate(*LifeLostExplosion, at, Quat(1, 0, 0, 0));
    }
    GameManager* game = GameManager::Instance();
    game->SetStatus(GameManager::GameStatus::LifeLost);
    GetEngine().Events().Trigger("LifeLost");
    // Back to the copy from the last Update, dropping points added since.
    game->SetPoints(_savedPoints);
    if (IRunHud* hud = IRunHud::Current())
        hud->SetReviveScreen(true);
}
} // namespace gm
