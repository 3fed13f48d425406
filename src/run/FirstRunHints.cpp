/*
 * Takes each hint from pending to current to learned. Update queues hints in `_pending`, Pick
 * shows one when none is up, and Remember marks it learned and saves that. Watch learns lifting
 * and aiming from what the hero does, whether or not their hint was shown. Outside a game in
 * progress the timers and the queue stand still.
 */
#include "run/FirstRunHints.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/files/PlayerSettings.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualAimFinger.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "run/PlayableCharacter.h"

#include <algorithm>
#include <cmath>

namespace gm
{
namespace
{
std::size_t Index(Hint hint)
{
    return static_cast<std::size_t>(hint);
}
} // namespace

void FirstRunHints::Start()
{
    _dataDir = GetEngine().GetPaths().dataDir;
    _memory = HintMemory::Load(_dataDir);
    Show(std::nullopt);
}

// Saves only when Learn returns true; Watch calls this every frame once a threshold is passed.
void FirstRunHints::Remember(Hint hint)
{
    if (_memory.Learn(hint))
        _memory.Save(_dataDir);
}

// A pad button beats a key pressed in the same frame, and a new touch beats both. With no input
// the last device stays.
void FirstRunHints::FollowDevice()
{
    const Input& input = GetEngine().GetInput();
    InputDevice device = _device;
    if (input.PadPressed() != pad::kNone)
        device = InputDevice::Gamepad;
    else if (input.KeyPressed() != keys::kNone)
        device = InputDevice::Keyboard;
    // The aim keys and the stick drive a made-up finger: that is no touch of the player's.
    for (const Touch& touch : input.Touches())
        if (touch.phase == TouchPhase::Began && touch.fingerId != VirtualAimFinger::kFingerId)
            device = InputDevice::Touch;
    if (device == _device)
        return;
    _device = device;
    // The hint on screen now names the new device's controls.
    if (_current)
        Show(_current);
}

void FirstRunHints::Watch(const PlayableCharacter* hero, float dt)
{
    if (hero != _hero)
    {
        // A new robot (a revive): its aim and health start afresh.
        _hero = hero;
        _aimStartKnown = false;
        _lastHealth = -1.0f;
    }
    if (!hero)
        return;
    if (hero->IsLifting())
    {
        // Lift time adds up over separate lifts and across heroes: three lifts of 0.4 s pass a
        // threshold of 1 s.
        _lifted += dt;
        if (_lifted >= LiftToLearn)
            Remember(Hint::Lift);
    }
    const float aim = hero->AimHeight();
    // The first reading only sets the reference. Distance from it counts, not the path: with a
    // threshold of 0.4, going from 1.0 to 1.3 and back teaches nothing, reaching 1.5 does.
    if (!_aimStartKnown)
    {
        _aimStart = aim;
        _aimStartKnown = true;
    }
    else if (std::fabs(aim - _aimStart) >= AimToLearn)
        Remember(Hint::Aim);
    float health = 0.0f, total = 0.0f;
    if (hero->GetHealth(health, total))
    {
        // A negative `_lastHealth` means no earlier reading, so a new hero's first value is not
        // taken for a hit.
        if (_lastHealth >= 0.0f && health < _lastHealth && !_memory.Learned(Hint::Health))
            _pending[Index(Hint::Health)] = true;
        _lastHealth = health;
    }
}

// Learned is checked again here because a waiting hint may have been done in the meantime.
void FirstRunHints::Pick()
{
    // The timer and health hints come when they matter, ahead of a waiting aim hint.
    for (const Hint hint : {Hint::Lift, Hint::Infection, Hint::Health, Hint::Aim})
        if (_pending[Index(hint)] && !_memory.Learned(hint))
        {
            _pending[Index(hint)] = false;
            _shownFor = 0.0f;
            Show(hint);
            return;
        }
}

void FirstRunHints::Update()
{
    const GameManager* game = GameManager::Registered();
    if (!game || game->Status != GameManager::GameStatus::GameInProgress)
    {
        // The revive screen and the results need the screen; a hint waits behind them.
        if (GameObject* o = HintText ? &HintText->GetGameObject() : nullptr; o && o->ActiveSelf())
            o->SetActive(false);
        return;
    }
    const float dt = GetTime().DeltaTime();
    if (!_runSeen)
    {
        _runSeen = true;
        _pending[Index(Hint::Lift)] = !_memory.Learned(Hint::Lift);
        _pending[Index(Hint::Aim)] = !_memory.Learned(Hint::Aim);
    }
    FollowDevice();
    Watch(game->SingletonPlayer.Get(), dt);
    if (!_infectionSeen && game->TimeLeft < InfectionBelow)
    {
        _infectionSeen = true;
        _pending[Index(Hint::Infection)] = !_memory.Learned(Hint::Infection);
    }
    if (_current)
    {
        _shownFor += dt;
        const bool asksNothing = *_current == Hint::Infection || *_current == Hint::Health;
        // Infection and health are learned by being shown to the end. Lift and aim that run out
        // are only taken down, so a new instance of this component queues them again.
        if (_shownFor >= ShowSeconds && asksNothing)
            Remember(*_current);
        if (_memory.Learned(*_current) || _shownFor >= ShowSeconds)
            Show(std::nullopt);
    }
    // Runs after the check above, so the next hint can follow in the same frame.
    if (!_current)
        Pick();
    // Brings back the line that a pause or the revive screen hid, with its remaining time intact.
    if (GameObject* o = HintText ? &HintText->GetGameObject() : nullptr;
        o && o->ActiveSelf() != _current.has_value())
        o->SetActive(_current.has_value());
}

void FirstRunHints::Show(std::optional<Hint> hint)
{
    _current = hint;
    ui::Text* text = HintText.Get();
    if (!text)
        return;
    if (hint)
    {
        WriteHintText(_text, *hint, _device, PlayerSettings::Current().bindings);
        if (text->GetText() != _text)
            text->SetText(_text);
    }
    text->GetGameObject().SetActive(hint.has_value());
}
} // namespace gm
