#pragma once

#include "platform/input/Input.h"
#include "run/GameManager.h"

namespace gm
{
class GameObject;
class Player;
} // namespace gm

namespace gm::app
{
// A simple built-in player for soak runs and demos. It plays through the same input as a
// person: it holds the lift to clear the ground hazards ahead (barricades and enemies it can
// see) and otherwise hovers in a band above the road, drags the right half of the screen to
// aim at the nearest enemy ahead. After a death it takes the free revives the revive screen
// offers, then lets the countdown run out; on the result panel it retries. In the main menu it
// taps play and skips the intro. It reads the world but
// never changes it, so a seeded run stays reproducible.
class AutoPlayer final : public IInputBackend
{
public:
    // Hover between these heights above the hero's start position.
    float LowHeight = 1.0f;
    float HighHeight = 5.0f;
    // How far ahead of the hero hazards are seen, in world units.
    float LookAhead = 12.0f;
    // Clearance kept over a hazard's top.
    float Clearance = 1.2f;
    // Enemies further ahead than this are not aimed at, in world units.
    float AimReach = 1000.0f;

    // A first-time player: sees hazards late, skims over them and only aims at what is close.
    void PlayAsNovice()
    {
        LookAhead = 5.0f;
        Clearance = 0.4f;
        AimReach = 7.0f;
    }

    void Poll(Input& input, uint64_t frame) override;

private:
    static constexpr int kAimFinger = 77;
    static constexpr int kTapFinger = 78;
    static constexpr int kLookFrames = 30;

    // In the main menu: taps play and skips the intro, as a player would.
    void Menu(Input& input, uint64_t frame);
    void Lift(Input& input, const Player& hero);
    void Aim(Input& input, const Player& hero);
    void Release(Input& input);
    void AfterDeath(Input& input, const GameManager& game);
    // Puts a finger down on the middle of a UI object; false when it is not on screen.
    bool Tap(Input& input, const GameObject& target);

    bool _lifting = false;
    bool _aiming = false;
    float _aimStartLocalY = 0.0f;
    bool _tapping = false;
    bool _retried = false;
    int _lookFrames = 0;
    GameManager::GameStatus _lookedAt = GameManager::GameStatus::BeforeGameStart;
};
} // namespace gm::app
