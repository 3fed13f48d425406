/*
 * Holds the score, coins, lives, infection time and pause state of a run, and tells the HUD about
 * changes through IRunHud::Current(), which is null-checked at each use. Awake must come before
 * Start: it places the time hold that OnDestroy takes back. The static questions pass to the
 * registered run and answer false when there is none. Coins, time left and kill tallies change
 * here under their locks, while points have none. Pausing is built on one saved time scale and one
 * saved status, so Pause and UnPause work as a pair.
 */
#include "run/GameManager.h"

#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/services/PlatformServices.h"
#include "run/IRunHud.h"
#include "run/PlayableCharacter.h"

namespace gm
{
std::recursive_mutex GameManager::CoinLocker;
std::recursive_mutex GameManager::TimeLocker;
std::recursive_mutex GameManager::RecordLock;

const char* ToString(GameManager::GameStatus status)
{
    switch (status)
    {
    case GameManager::GameStatus::BeforeGameStart:
        return "BeforeGameStart";
    case GameManager::GameStatus::GameInProgress:
        return "GameInProgress";
    case GameManager::GameStatus::Paused:
        return "Paused";
    case GameManager::GameStatus::GameOver:
        return "GameOver";
    case GameManager::GameStatus::LifeLost:
        return "LifeLost";
    case GameManager::GameStatus::GoalReached:
        return "GoalReached";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

bool GameManager::HeldByCard() const
{
    // Asking must not make the services: an engine without them has no card to show.
    if (!_services)
        _services = GetEngine().FindExtension<PlatformServices>();
    return _services && _services->CardUp();
}

bool GameManager::IsHeldByCard()
{
    const GameManager* game = Registered();
    return game && game->HeldByCard();
}

bool GameManager::IsScrollingHalted(bool ignorePause)
{
    const GameManager* game = Registered();
    return game && game->ScrollingHalted(ignorePause);
}

bool GameManager::IsTimerHalted()
{
    const GameManager* game = Registered();
    return game && game->TimerHalted();
}

bool GameManager::IsRunAdvancing()
{
    const GameManager* game = Registered();
    return game && game->RunAdvancing();
}

bool GameManager::AreSoundsHeld()
{
    const GameManager* game = Registered();
    return game && game->HoldsSounds();
}

void GameManager::Awake()
{
    // Asked before each frame's clocks move, so the frame after a card opens is the first
    // held one, and the frame after it closes the first that runs again.
    _timeHold = GetEngine().AddTimeHold([this] { return HeldByCard(); });
    std::lock_guard lock(TimeLocker);
    // Start fills the timer again; until then a reader finds the full time instead of 0.
    TimeLeft = TotalSeconds;
}

void GameManager::Start()
{
    // Phones sleep and v-sync by default; the run keeps the screen awake and wants a steady
    // requested frame rate.
    GetEngine().SetKeepScreenAwake(true);
    // Remembered so that OnDestroy gives the screen back only if Start had claimed it.
    _keepsScreenAwake = true;
    GetEngine().SetVSync(false);
    GetEngine().SetTargetFrameRate(TargetFrameRate);
    CurrentLives = TotalLives;
    // Gives ResetTimeScale a valid scale to return to even if SetTimeScale was never called.
    _savedTimeScale = TimeScale;
    {
        std::lock_guard lock(TimeLocker);
        TimeLeft = TotalSeconds;
    }
    GetEngine().GetTime().SetTimeScale(TimeScale);
    SessionStartTime = GetTime().Now();
    if (IRunHud* hud = IRunHud::Current(); hud && GetEngine().ActiveScene().Name() == GameScene)
        hud->Initialize();
    if (IRunAnalytics* analytics = IRunAnalytics::Current())
        analytics->OnOpeningPanelsLoaded();
}

void GameManager::OnDestroy()
{
    // The hold's callback captures `this`, so it must be gone before the object is.
    GetEngine().RemoveTimeHold(_timeHold);
    // The run ends with its scene; a menu lets the screen sleep again.
    if (_keepsScreenAwake)
        GetEngine().SetKeepScreenAwake(false);
}

void GameManager::OnApplicationQuit()
{
    GetEngine().Events().Trigger("Save");
}

void GameManager::SetPointsPerSecond(float newPointsPerSecond)
{
    _pointsPerSecond = newPointsPerSecond;
}

// The status is stored before the callbacks run, so they read the new one. Empty functions are
// skipped. A callback must not add to or remove from the list, because the loop walks the vector
// itself.
void GameManager::SetStatus(GameStatus newStatus)
{
    Status = newStatus;
    for (auto& callback : GameManagerInspectorNeedRedraw)
        if (callback)
            callback();
}

// Lives and TimeLeft are left as they are.
void GameManager::Reset()
{
    {
        std::lock_guard lock(RecordLock);
        GreenZombiesKilled = BlueZombiesKilled = SecurityDronesKilled = MiniBossesKilled = BarricadesKilled =
            0;
    }
    Points = 0.0f;
    {
        std::lock_guard lock(CoinLocker);
        Coins = 0;
    }
    TimeScale = 1.0f;
    if (GameManager* instance = Instance())
        instance->SetStatus(GameStatus::GameInProgress);
    // Triggered last, so that listeners find the tallies, points and coins already zeroed.
    GetEngine().Events().Trigger("GameStart");
}

void GameManager::GreenZombieKilled()
{
    std::lock_guard lock(RecordLock);
    ++GreenZombiesKilled;
}
void GameManager::BlueZombieKilled()
{
    std::lock_guard lock(RecordLock);
    ++BlueZombiesKilled;
}
void GameManager::SecurityDroneKilled()
{
    std::lock_guard lock(RecordLock);
    ++SecurityDronesKilled;
}
void GameManager::MiniBossKilled()
{
    std::lock_guard lock(RecordLock);
    ++MiniBossesKilled;
}
void GameManager::BarricadeKilled()
{
    std::lock_guard lock(RecordLock);
    ++BarricadesKilled;
}

void GameManager::AutoIncrementScore(bool status)
{
    if (status)
        _autoIncrementRoutine = StartRoutine(IncrementScore());
    else
        StopRoutine(_autoIncrementRoutine);
}

// Adds a hundredth of the rate on each pass: at 5 points per second a pass adds 0.05. The loop has
// no end of its own and keeps waiting while the run is halted, so points resume without a restart;
// AutoIncrementScore(false) stops it.
Routine GameManager::IncrementScore()
{
    while (true)
    {
        if (RunAdvancing() && _pointsPerSecond != 0.0f)
            AddPoints(_pointsPerSecond / 100.0f);
        co_await WaitForSeconds(0.01f);
    }
}

// Unlike SetPoints, this does not refresh the HUD.
void GameManager::AddPoints(float pointsToAdd)
{
    Points += pointsToAdd;
}

void GameManager::AddCoins(int32_t coinsToAdd)
{
    {
        // Held for the addition alone; the HUD is refreshed after the lock is released.
        std::lock_guard lock(CoinLocker);
        Coins += coinsToAdd;
    }
    if (IRunHud* hud = IRunHud::Current())
        hud->RefreshCoins();
}

void GameManager::SetPoints(float points)
{
    Points = points;
    if (IRunHud* hud = IRunHud::Current())
        hud->RefreshPoints();
}

// A negative amount takes time away, a positive one gives it back, with no upper limit. Time stops
// at 0: with 2 seconds left, -5 leaves 0, not -3, and starts the hero's infection death if there
// is a hero.
void GameManager::ChangeTimeLeft(float amount)
{
    {
        std::lock_guard lock(TimeLocker);
        TimeLeft += amount;
        if (TimeLeft <= 0.0f)
        {
            TimeLeft = 0.0f;
            if (PlayableCharacter* hero = SingletonPlayer.Get())
                hero->DieByInfection();
        }
    }
    if (IRunHud* hud = IRunHud::Current())
        hud->RefreshTimeLeft();
}

void GameManager::SetLives(int32_t lives)
{
    CurrentLives = lives;
    if (IRunHud* hud = IRunHud::Current())
        hud->InitializeLives();
}

// Changes only the count and the hearts; the status stays the same even when the count reaches 0.
void GameManager::LoseLives(int32_t lives)
{
    CurrentLives -= lives;
    if (IRunHud* hud = IRunHud::Current())
        hud->InitializeLives();
}

// Saves the scale the clock runs at now, one level deep. Going from 1 to 0.5 and then to 0 saves
// 0.5, so ResetTimeScale returns to 0.5 and not to 1.
void GameManager::SetTimeScale(float newTimeScale)
{
    _savedTimeScale = GetTime().TimeScale();
    GetEngine().GetTime().SetTimeScale(newTimeScale);
}

void GameManager::ResetTimeScale()
{
    GetEngine().GetTime().SetTimeScale(_savedTimeScale);
}

void GameManager::Pause()
{
    // The clock decides, not Status: a scale of 0 set by other means also takes the unpause
    // branch.
    if (GetTime().TimeScale() > 0.0f)
    {
        SetTimeScale(0.0f);
        // Must be read before SetStatus overwrites it, or UnPause would restore Paused.
        _statusBeforePause = Status;
        SetStatus(GameStatus::Paused);
        GetEngine().Events().Trigger("PauseOn");
    }
    else
        UnPause();
}

// Relies on the scale and status Pause saved. Both are back in place before "PauseOff" is
// triggered, so its listeners see the run as it was before the pause.
void GameManager::UnPause()
{
    ResetTimeScale();
    SetStatus(_statusBeforePause);
    GetEngine().Events().Trigger("PauseOff");
}
} // namespace gm
