#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Singleton.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace gm
{
class PlatformServices;
class DamageSource;
class PlayableCharacter;

// The state of one run in the game scene: status, points, coins, lives, the infection
// timer, pausing and the world-halted flags, kill tallies, the current hero and its killer.
// A scene singleton: loading the game scene again starts a fresh run.
class GameManager : public SceneSingleton<GameManager>
{
public:
    enum class GameStatus : int32_t
    {
        BeforeGameStart = 0,
        GameInProgress = 1,
        Paused = 2,
        GameOver = 3,
        LifeLost = 4,
        GoalReached = 5,
    };

    // Process-wide locks. Re-entrant: the infection death is started while TimeLocker is held.
    static std::recursive_mutex CoinLocker;
    static std::recursive_mutex TimeLocker;
    static std::recursive_mutex RecordLock;

    std::string GameScene;
    bool MovingPanelPaused = false;
    bool MovingPaused = false;
    bool MovingPausedDying = false;
    int32_t TargetFrameRate = 30;
    int32_t TargetFrameRateEditor = 60;
    int32_t TotalLives = 1;
    float TotalSeconds = 60.0f;
    int32_t CurrentLives = 0;
    float Points = 0.0f;
    int32_t Coins = 0;
    float TimeLeft = 0.0f;
    float TimeScale = 1.0f;
    GameStatus Status = GameStatus::BeforeGameStart;
    Handle<PlayableCharacter> SingletonPlayer;
    float SessionStartTime = 0.0f;
    const gm::DamageSource* DamageSource = nullptr;
    std::vector<std::function<void()>> GameManagerInspectorNeedRedraw;
    int32_t GreenZombiesKilled = 0;
    int32_t BlueZombiesKilled = 0;
    int32_t SecurityDronesKilled = 0;
    int32_t MiniBossesKilled = 0;
    int32_t BarricadesKilled = 0;

    // True when any of the three world-halted flags is set; the status is not looked at.
    bool IsPaused() const { return MovingPanelPaused || MovingPaused || MovingPausedDying; }

    // Whether the world is halted, one question per rule, so no caller recombines the flags.
    // The player's pause sets the time scale to 0, which stops frame time by itself; these add
    // what the run state holds on top of that.
    //
    // A card of the platform's services (an advert, a store dialog, a sign-in prompt) over the
    // run holds all of it: the run holds the engine's time while one is up (so physics,
    // countdowns and waits stand still too), and the game's input waits. When the card closes
    // the run goes on from where it was.
    bool HeldByCard() const;
    // Things that scroll with the world: halted while a full-screen panel is up; while the mini
    // boss holds the run or the hero dies by infection, only those that ignore the pause go on.
    bool ScrollingHalted(bool ignorePause = false) const
    {
        return MovingPaused || (!ignorePause && (MovingPanelPaused || MovingPausedDying)) || HeldByCard();
    }
    // The infection timer: halted while a full-screen panel is up.
    bool TimerHalted() const { return MovingPaused || HeldByCard(); }
    // Distance, points, the scrolling backdrop and the hero's running pose: only while the run
    // is in progress and no world-halted flag is set.
    bool RunAdvancing() const { return Status == GameStatus::GameInProgress && !IsPaused() && !HeldByCard(); }
    // Gameplay sounds are dropped while the player has paused or the hero dies by infection.
    bool HoldsSounds() const { return Status == GameStatus::Paused || MovingPausedDying || HeldByCard(); }

    // The same questions of the scene's registered run. Asking never makes a run, so a menu
    // without one gets the answers of "no run": nothing halted, nothing advancing, no sound held.
    static bool IsScrollingHalted(bool ignorePause = false);
    static bool IsHeldByCard();
    static bool IsTimerHalted();
    static bool IsRunAdvancing();
    static bool AreSoundsHeld();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    virtual void SetPointsPerSecond(float newPointsPerSecond);
    virtual void SetStatus(GameStatus newStatus);
    virtual void Reset();
    void GreenZombieKilled();
    void BlueZombieKilled();
    void SecurityDroneKilled();
    void MiniBossKilled();
    void BarricadeKilled();
    // true: starts another points routine (two starts double the rate); false: stops the last one.
    virtual void AutoIncrementScore(bool status);
    virtual Routine IncrementScore();
    virtual void AddPoints(float pointsToAdd);
    virtual void AddCoins(int32_t coinsToAdd);
    virtual void SetPoints(float points);
    virtual void ChangeTimeLeft(float amount);
    virtual void SetLives(int32_t lives);
    virtual void LoseLives(int32_t lives);
    virtual void SetTimeScale(float newTimeScale);
    virtual void ResetTimeScale();
    // A toggle: pauses when time runs, otherwise unpauses.
    virtual void Pause();
    virtual void UnPause();

private:
    float _savedTimeScale = 1.0f;
    float _pointsPerSecond = 0.0f;
    GameStatus _statusBeforePause = GameStatus::BeforeGameStart;
    RoutineHandle _autoIncrementRoutine;
    bool _keepsScreenAwake = false;
    int _timeHold = 0;
    // The engine's services once they exist, kept since the card question is asked many times
    // a frame. Kept only once found (they may come after the run), and safe to keep: an
    // engine's extensions outlive its objects.
    mutable const PlatformServices* _services = nullptr;
};

const char* ToString(GameManager::GameStatus status);
} // namespace gm
