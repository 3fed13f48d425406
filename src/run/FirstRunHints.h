#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "run/HintMemory.h"
#include "run/HintTexts.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace gm
{
class PlayableCharacter;
namespace ui
{
class Text;
}

// Teaches the controls in a player's first runs without stopping them: one short line in the
// HUD at a time, naming the keys or buttons bound now on the device the player last used.
// The lift and aim hints stay until the player has done it or for a few seconds; the
// infection hint comes when the timer first falls under 20 s, the health hint at the first
// hit. A hint done (or, for the two that ask nothing, shown to its end) is learned and kept in
// the data folder, so it never shows again until the settings' "show hints again".
class FirstRunHints : public Component
{
public:
    Handle<ui::Text> HintText;
    // Seconds each hint stays at most; the lift and aim hints leave earlier once done.
    float ShowSeconds = 7.0f;
    // Seconds of lift that teach lifting, and how far the aim must move (local units).
    float LiftToLearn = 1.0f;
    float AimToLearn = 0.4f;
    float InfectionBelow = 20.0f;

    void Start() override;
    void Update() override;

    // The hint on screen now, if any.
    std::optional<Hint> Showing() const { return _current; }
    const HintMemory& Memory() const { return _memory; }
    // Learns a hint and keeps it in the data folder (the boss briefing is one too).
    void Remember(Hint hint);

private:
    void FollowDevice();
    void Watch(const PlayableCharacter* hero, float dt);
    void Pick();
    void Show(std::optional<Hint> hint);

    HintMemory _memory;
    std::filesystem::path _dataDir;
    std::array<bool, kHintCount> _pending{};
    std::optional<Hint> _current;
    float _shownFor = 0.0f;
    float _lifted = 0.0f;
    bool _runSeen = false;
    bool _infectionSeen = false;
    const PlayableCharacter* _hero = nullptr;
    bool _aimStartKnown = false;
    float _aimStart = 0.0f;
    float _lastHealth = -1.0f;
    InputDevice _device = InputDevice::Keyboard;
    std::string _text;
};
} // namespace gm
