#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace gm
{
// What a player can bind to a key or a pad button.
enum class InputAction
{
    Lift,
    Pause,
    Confirm,
    AimUp,
    AimDown,
};
inline constexpr int kInputActionCount = 5;

// Key codes and pad buttons as numbers only: the device layer gives them meaning and names.
// The few the defaults need have the values the device layer uses for them (it checks).
namespace keys
{
inline constexpr int32_t kNone = 0;
inline constexpr int32_t kReturn = '\r';
inline constexpr int32_t kEscape = 27;
inline constexpr int32_t kSpace = ' ';
inline constexpr int32_t kP = 'p';
inline constexpr int32_t kW = 'w';
inline constexpr int32_t kI = 'i';
inline constexpr int32_t kK = 'k';
inline constexpr int32_t kJ = 'j';
inline constexpr int32_t kM = 'm';
} // namespace keys
namespace pad
{
inline constexpr int kNone = -1;
inline constexpr int kA = 0;
inline constexpr int kB = 1;
inline constexpr int kStart = 6;
inline constexpr int kDpadUp = 11;
inline constexpr int kDpadDown = 12;
inline constexpr int kMaxButton = 31;
} // namespace pad

// The player's table of which keys (two per action) and which pad button work each action.
// A key or button sits in one place only: binding it somewhere else moves what was there to
// where it came from, so a rebinding never leaves two actions on one key.
class InputBindings
{
public:
    static constexpr int kKeySlots = 2;

    static InputBindings Defaults();

    int32_t Key(InputAction action, int slot) const;
    int Pad(InputAction action) const { return _pad[Index(action)]; }

    // Puts `key` at (action, slot); the place that held `key` gets this slot's old key.
    void BindKey(InputAction action, int slot, int32_t key);
    // The same for a pad button.
    void BindPad(InputAction action, int button);

    std::optional<InputAction> ActionForKey(int32_t key) const;
    std::optional<InputAction> ActionForPad(int button) const;

    // The named button of gm::Input an action works ("Left" is the jet-pack lift).
    static std::string_view ButtonOf(InputAction action);
    // The key in the settings file and the caption on the controls screen.
    static std::string_view IdOf(InputAction action);
    static std::string_view CaptionOf(InputAction action);

    nlohmann::json ToJson() const;
    // Nothing (and `why` says what is wrong) unless every action is there with sane codes and
    // no key or button is bound twice.
    static std::optional<InputBindings> FromJson(const nlohmann::json& value, std::string& why);

    bool operator==(const InputBindings&) const = default;

private:
    static std::size_t Index(InputAction a) { return static_cast<std::size_t>(a); }
    std::array<std::array<int32_t, kKeySlots>, kInputActionCount> _keys{};
    std::array<int, kInputActionCount> _pad{};
};

// Names of key codes and pad buttons, given by the device layer ("Space", "A"); until it
// does, the number is the name.
using KeyNamer = std::string (*)(int32_t code);
void SetKeyNamers(KeyNamer keyName, KeyNamer padName);
std::string KeyName(int32_t key);
std::string PadButtonName(int button);
} // namespace gm
