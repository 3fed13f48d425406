/*
 * Each frame reads six buttons by slot and turns their down, up and held states into calls on the
 * level's current characters; Invoke reaches the same operations by name. Both ways let nothing
 * but releases through while a card is up. Some presses go elsewhere first: pause goes to the game
 * manager, and the main or left button can continue after a game over or a lost life, depending on
 * the control scheme. With no level in place the character actions do nothing.
 */
#include "run/InputManager.h"

#include "platform/input/Input.h"
#include "run/GameManager.h"
#include "run/LevelManager.h"
#include "run/PlayableCharacter.h"

#include <algorithm>
#include <array>
#include <utility>

namespace gm
{
namespace
{
// Two limits hold the walk. The size at the start leaves out characters an action adds, and the
// current size keeps the index in range when the list shrinks: with 3 entries at first and 1 left
// after the first action, the loop ends at i = 1. Entries whose handle no longer resolves are
// skipped.
template <typename Action> void ForEachCharacter(Action action)
{
    LevelManager* level = LevelManager::Instance();
    if (!level)
        return;
    // An action may kill a character and shrink the list; walk over what was there.
    const std::size_t count = level->CurrentPlayableCharacters.size();
    for (std::size_t i = 0; i < count && i < level->CurrentPlayableCharacters.size(); ++i)
        if (PlayableCharacter* c = level->CurrentPlayableCharacters[i].Get())
            action(*c);
}

// In GameOver and LifeLost the scheme's main button continues instead of acting.
bool ContinueInstead(LevelManager::Controls scheme)
{
    LevelManager* level = LevelManager::Instance();
    if (!level || level->ControlScheme != scheme)
        return false;
    // Read without a null check: a game manager has to exist wherever a level does.
    const auto status = GameManager::Instance()->Status;
    if (status == GameManager::GameStatus::GameOver)
    {
        level->GameOverAction();
        return true;
    }
    if (status == GameManager::GameStatus::LifeLost)
    {
        // The press counts as used even when LifeLostAction declines it because the revive screen
        // is up, so the characters don't get it either.
        level->LifeLostAction();
        return true;
    }
    return false;
}

using Operation = void (InputManager::*)();
// Pairs a name with a member pointer. The operations are virtual, so a call through the pointer
// still reaches an override in a derived class.
struct Named
{
    std::string_view name;
    Operation op;
};
// Invoke compares whole names, case included. An operation missing from this table can't be called
// by name, even if kButtons polls it.
constexpr std::array<Named, 18> kOperations{{
    {"PauseButtonDown", &InputManager::PauseButtonDown},
    {"PauseButtonUp", &InputManager::PauseButtonUp},
    {"PauseButtonPressed", &InputManager::PauseButtonPressed},
    {"MainActionButtonDown", &InputManager::MainActionButtonDown},
    {"MainActionButtonUp", &InputManager::MainActionButtonUp},
    {"MainActionButtonPressed", &InputManager::MainActionButtonPressed},
    {"LeftButtonDown", &InputManager::LeftButtonDown},
    {"LeftButtonUp", &InputManager::LeftButtonUp},
    {"LeftButtonPressed", &InputManager::LeftButtonPressed},
    {"RightButtonDown", &InputManager::RightButtonDown},
    {"RightButtonUp", &InputManager::RightButtonUp},
    {"RightButtonPressed", &InputManager::RightButtonPressed},
    {"UpButtonDown", &InputManager::UpButtonDown},
    {"UpButtonUp", &InputManager::UpButtonUp},
    {"UpButtonPressed", &InputManager::UpButtonPressed},
    {"DownButtonDown", &InputManager::DownButtonDown},
    {"DownButtonUp", &InputManager::DownButtonUp},
    {"DownButtonPressed", &InputManager::DownButtonPressed},
}};

// Polled by slot, not by name: six buttons, three edges each, every frame.
struct Button
{
    int slot;
    Operation down, up, pressed;
};
// Slots are settled at compile time, so polling needs no name lookup. The order here is the order
// of dispatch within a frame: Pause comes before the character buttons.
constexpr std::array<Button, 6> kButtons{{
    {Input::KnownSlot("Pause"), &InputManager::PauseButtonDown, &InputManager::PauseButtonUp,
     &InputManager::PauseButtonPressed},
    {Input::KnownSlot("MainAction"), &InputManager::MainActionButtonDown, &InputManager::MainActionButtonUp,
     &InputManager::MainActionButtonPressed},
    {Input::KnownSlot("Left"), &InputManager::LeftButtonDown, &InputManager::LeftButtonUp,
     &InputManager::LeftButtonPressed},
    {Input::KnownSlot("Right"), &InputManager::RightButtonDown, &InputManager::RightButtonUp,
     &InputManager::RightButtonPressed},
    {Input::KnownSlot("Up"), &InputManager::UpButtonDown, &InputManager::UpButtonUp,
     &InputManager::UpButtonPressed},
    {Input::KnownSlot("Down"), &InputManager::DownButtonDown, &InputManager::DownButtonUp,
     &InputManager::DownButtonPressed},
}};
static_assert(std::all_of(kButtons.begin(), kButtons.end(), [](const Button& b) { return b.slot >= 0; }),
              "every button polled is one Input knows");
} // namespace

void InputManager::Update()
{
    const Input& input = GetEngine().GetInput();
    // Behind a card of the platform's services the keys are the card's: only a release gets
    // through, so nothing held when the card came up stays held after it.
    const bool card = GameManager::IsHeldByCard();
    for (const Button& b : kButtons)
    {
        // If Input reports a button as both down and held in one frame, the start action runs
        // before the ongoing one.
        if (!card && input.GetButtonDownAt(b.slot))
            (this->*b.down)();
        if (input.GetButtonUpAt(b.slot))
            (this->*b.up)();
        if (!card && input.GetButtonAt(b.slot))
            (this->*b.pressed)();
    }
}

bool InputManager::Invoke(std::string_view operation)
{
    for (const Named& n : kOperations)
        if (n.name == operation)
        {
            // The suffix test matches the exception for releases in Update. "UpButtonDown" ends in
            // "ButtonDown" and is held back behind a card, while "UpButtonUp" goes through. A name
            // held back still returns true, because the result tells whether the name is known,
            // not whether it ran.
            if (!GameManager::IsHeldByCard() || operation.ends_with("ButtonUp"))
                (this->*n.op)();
            return true;
        }
    return false;
}

void InputManager::PauseButtonDown()
{
    GameManager::Instance()->Pause();
}

void InputManager::MainActionButtonDown()
{
    // The level has one scheme, so at most one of these tests can match, and the second isn't
    // tried once the first has continued.
    if (ContinueInstead(LevelManager::Controls::SingleButton) ||
        ContinueInstead(LevelManager::Controls::Swipe))
        return;
    ForEachCharacter([](PlayableCharacter& c) { c.MainActionStart(); });
}
void InputManager::MainActionButtonUp()
{
    // Releases have no status test, so an action begun before a game over can still be ended.
    ForEachCharacter([](PlayableCharacter& c) { c.MainActionEnd(); });
}
void InputManager::MainActionButtonPressed()
{
    ForEachCharacter([](PlayableCharacter& c) { c.MainActionOngoing(); });
}

void InputManager::LeftButtonDown()
{
    // In the LeftRight scheme the left button alone continues; a right press goes to the
    // characters in any status.
    if (ContinueInstead(LevelManager::Controls::LeftRight))
        return;
    ForEachCharacter([](PlayableCharacter& c) { c.LeftStart(); });
}
void InputManager::LeftButtonUp()
{
    ForEachCharacter([](PlayableCharacter& c) { c.LeftEnd(); });
}
void InputManager::LeftButtonPressed()
{
    ForEachCharacter([](PlayableCharacter& c) { c.LeftOngoing(); });
}
void InputManager::RightButtonDown()
{
    ForEachCharacter([](PlayableCharacter& c) { c.RightStart(); });
}
void InputManager::RightButtonUp()
{
    ForEachCharacter([](PlayableCharacter& c) { c.RightEnd(); });
}
void InputManager::RightButtonPressed()
{
    ForEachCharacter([](PlayableCharacter& c) { c.RightOngoing(); });
}
void InputManager::UpButtonDown()
{
    ForEachCharacter([](PlayableCharacter& c) { c.UpStart(); });
}
void InputManager::UpButtonUp()
{
    ForEachCharacter([](PlayableCharacter& c) { c.UpEnd(); });
}
void InputManager::UpButtonPressed()
{
    ForEachCharacter([](PlayableCharacter& c) { c.UpOngoing(); });
}
void InputManager::DownButtonDown()
{
    ForEachCharacter([](PlayableCharacter& c) { c.DownStart(); });
}
void InputManager::DownButtonUp()
{
    ForEachCharacter([](PlayableCharacter& c) { c.DownEnd(); });
}
void InputManager::DownButtonPressed()
{
    ForEachCharacter([](PlayableCharacter& c) { c.DownOngoing(); });
}
} // namespace gm
