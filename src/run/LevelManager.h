#pragma once

#include "platform/Math.h"
#include "platform/core/Handle.h"
#include "platform/core/Singleton.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gm
{
class DamageSource;
class PlayableCharacter;
struct Template;

// The clock of the scrolling illusion: places the hero, runs the start countdown, raises the
// speed, counts the distance, answers the recycle and death tests, and carries a death
// through to the revive screen. A scene singleton of the game scene.
class LevelManager : public SceneSingleton<LevelManager>
{
public:
    enum class Controls : int32_t
    {
        SingleButton = 0,
        LeftRight = 1,
        Swipe = 2,
    };

    float Speed = 0.0f;
    float DistanceTraveled = 0.0f;
    Handle<GameObject> StartingPosition;
    std::vector<const Template*> PlayableCharacters;
    std::vector<Handle<PlayableCharacter>> CurrentPlayableCharacters;
    float DistanceBetweenCharacters = 1.0f;
    float RunningTime = 0.0f;
    float PointsPerSecond = 20.0f;
    Bounds RecycleBounds;
    Bounds DeathBounds;
    float InitialSpeed = 10.0f;
    float MaximumSpeed = 50.0f;
    float SpeedAcceleration = 1.0f;
    float IntroFadeDuration = 1.0f;
    float OutroFadeDuration = 1.0f;
    int32_t StartCountdown = 0;
    std::string StartText;
    bool BoostPanel = false;
    Controls ControlScheme = Controls::SingleButton;
    const Template* LifeLostExplosion = nullptr;

    void Start() override;
    void Update() override;

    virtual void PrepareStart();
    virtual Routine PrepareStartCountdown();
    virtual void LevelStart();
    virtual void InstantiateCharacters();
    virtual void ResetLevel();
    virtual void ManageControlScheme();
    virtual void SetSpeed(float newSpeed);
    virtual void AddSpeed(float speedAdded);
    virtual void TemporarilyMultiplySpeed(float factor, float duration);
    virtual void HandleSpeedFactor();
    // True when the bounds no longer touch the recycle box grown by `destroyDistance` on every side.
    virtual bool CheckRecycleCondition(const Bounds& objectBounds, float destroyDistance);
    // True when the bounds do not touch the death box.
    virtual bool CheckDeathCondition(const Bounds& objectBounds) const;
    virtual void GotoLevel(const std::string& levelName);
    virtual Routine GotoLevelCo(std::string levelName);
    virtual void GameOverAction();
    virtual void LifeLostAction();
    virtual void KillCharacter(PlayableCharacter& player, const DamageSource* source);
    virtual Routine KillCharacterCo(Handle<PlayableCharacter> player, const DamageSource* source);
    virtual void AllCharactersAreDead();

    bool TemporarySpeedFactorActive() const { return _temporarySpeedFactorActive; }

private:
    float _savedPoints = 0.0f;
    bool _temporarySpeedFactorActive = false;
    float _temporarySpeedFactor = 1.0f;
    float _temporarySpeedFactorRemainingTime = 0.0f;
    float _temporarySavedSpeed = 0.0f;
};
} // namespace gm
