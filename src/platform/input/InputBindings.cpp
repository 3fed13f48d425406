/*
 * Holds the player's table of keys and pad buttons per action and turns it into JSON and back.
 * Binding swaps entries instead of copying them, and reading JSON refuses duplicates, so a lookup
 * from a key to its action has at most one answer. The fixed action table gives each action its id
 * in the file, its caption and the gm::Input button it works. Names of keys come from two
 * functions set for the whole program.
 */
#include "platform/input/InputBindings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace gm
{
namespace
{
struct ActionInfo
{
    std::string_view id, caption, button;
};
// Rows must stand in the order of InputAction, which is used directly as the index. The ids are
// also the JSON keys, so changing one makes FromJson refuse tables saved before.
constexpr ActionInfo kActions[kInputActionCount] = {
    {"lift", "LIFT", "Left"},      {"pause", "PAUSE", "Pause"},         {"confirm", "CONFIRM", "MainAction"},
    {"aim_up", "AIM UP", "AimUp"}, {"aim_down", "AIM DOWN", "AimDown"},
};

KeyNamer g_keyName = nullptr;
KeyNamer g_padName = nullptr;

// Key codes of SDL are 32-bit: the printable ones are their character, the rest carry bit 30.
bool SaneKey(int64_t code)
{
    // Zero passes, as it is keys::kNone and marks an empty slot. The upper limit lets the code be
    // narrowed to int32_t without changing it.
    return code >= 0 && code <= INT32_MAX;
}
} // namespace

InputBindings InputBindings::Defaults()
{
    InputBindings b;
    b._keys[Index(InputAction::Lift)] = {keys::kSpace, keys::kW};
    b._keys[Index(InputAction::Pause)] = {keys::kEscape, keys::kP};
    b._keys[Index(InputAction::Confirm)] = {keys::kReturn, keys::kNone};
    b._keys[Index(InputAction::AimUp)] = {keys::kI, keys::kNone};
    b._keys[Index(InputAction::AimDown)] = {keys::kK, keys::kNone};
    // In the order of InputAction: lift, pause, confirm, aim up, aim down.
    b._pad = {pad::kA, pad::kStart, pad::kB, pad::kDpadUp, pad::kDpadDown};
    return b;
}

int32_t InputBindings::Key(InputAction action, int slot) const
{
    if (slot < 0 || slot >= kKeySlots)
        return keys::kNone;
    return _keys[Index(action)][static_cast<std::size_t>(slot)];
}

void InputBindings::BindKey(InputAction action, int slot, int32_t key)
{
    if (slot < 0 || slot >= kKeySlots)
        return;
    int32_t& target = _keys[Index(action)][static_cast<std::size_t>(slot)];
    // Clearing a slot skips the swap, since any number of slots may be empty. Otherwise the old
    // holder takes this slot's key: with the defaults, binding P to Lift's first slot gives Lift P
    // and W, and Pause Escape and Space.
    if (key != keys::kNone)
        for (auto& slots : _keys)
            for (int32_t& k : slots)
                if (k == key && &k != &target)
                    k = target;
    // Written last, because the loop above still needs the slot's old key.
    target = key;
}

void InputBindings::BindPad(InputAction action, int button)
{
    int& target = _pad[Index(action)];
    // Same swap as for keys. If the action had no pad button, the other action is left with none.
    if (button != pad::kNone)
        for (int& b : _pad)
            if (b == button && &b != &target)
                b = target;
    target = button;
}

std::optional<InputAction> InputBindings::ActionForKey(int32_t key) const
{
    // Empty slots all hold kNone, so without this test an unknown key would match the first action
    // with a free slot.
    if (key == keys::kNone)
        return std::nullopt;
    for (std::size_t a = 0; a < _keys.size(); ++a)
        for (int32_t k : _keys[a])
            if (k == key)
                return static_cast<InputAction>(a);
    return std::nullopt;
}

std::optional<InputAction> InputBindings::ActionForPad(int button) const
{
    if (button == pad::kNone)
        return std::nullopt;
    for (std::size_t a = 0; a < _pad.size(); ++a)
        if (_pad[a] == button)
            return static_cast<InputAction>(a);
    return std::nullopt;
}

std::string_view InputBindings::ButtonOf(InputAction action)
{
    return kActions[Index(action)].button;
}
std::string_view InputBindings::IdOf(InputAction action)
{
    return kActions[Index(action)].id;
}
std::string_view InputBindings::CaptionOf(InputAction action)
{
    return kActions[Index(action)].caption;
}

nlohmann::json InputBindings::ToJson() const
{
    nlohmann::json out = nlohmann::json::object();
    // Each action becomes an object with an array of two codes and a number; the default pause
    // entry is {"keys": [27, 112], "pad": 6}.
    for (std::size_t a = 0; a < _keys.size(); ++a)
        out[std::string(kActions[a].id)] = {{"keys", {_keys[a][0], _keys[a][1]}}, {"pad", _pad[a]}};
    return out;
}

// Works in two passes: first each entry is checked and copied, then the full table is searched for
// duplicates. `why` is written only on failure, and entries with unknown ids are ignored.
std::optional<InputBindings> InputBindings::FromJson(const nlohmann::json& value, std::string& why)
{
    if (!value.is_object())
    {
        why = "the bindings are not an object";
        return std::nullopt;
    }
    // Starts with every pad entry at 0, which is pad::kA and not "none", so each action has to be
    // filled from the file.
    InputBindings b;
    for (std::size_t a = 0; a < b._keys.size(); ++a)
    {
        const std::string id(kActions[a].id);
        const auto entry = value.find(id);
        if (entry == value.end() || !entry->is_object())
        {
            why = "no binding for \"" + id + "\"";
            return std::nullopt;
        }
        const auto k = entry->find("keys");
        const auto p = entry->find("pad");
        // The tests for a missing member come first in each pair, because the iterators may not be
        // read at the end.
        if (k == entry->end() || !k->is_array() || k->size() != kKeySlots || p == entry->end() ||
            !p->is_number_integer())
        {
            why = "the binding for \"" + id + "\" needs two keys and a pad button";
            return std::nullopt;
        }
        for (std::size_t s = 0; s < kKeySlots; ++s)
        {
            const auto& code = (*k)[s];
            // Checked as 64-bit first, so a number too large for int32_t is refused rather than
            // cut down to some other key.
            if (!code.is_number_integer() || !SaneKey(code.get<int64_t>()))
            {
                why = "a key of \"" + id + "\" is not a key code";
                return std::nullopt;
            }
            b._keys[a][s] = static_cast<int32_t>(code.get<int64_t>());
        }
        const int64_t button = p->get<int64_t>();
        // From -1, which is pad::kNone, up to 31.
        if (button < pad::kNone || button > pad::kMaxButton)
        {
            why = "the pad button of \"" + id + "\" is not a button";
            return std::nullopt;
        }
        b._pad[a] = static_cast<int>(button);
    }
    // A key or a button in two places would work two actions at once: not a table we wrote.
    for (std::size_t a = 0; a < b._keys.size(); ++a)
    {
        for (int32_t k : b._keys[a])
            if (k != keys::kNone)
            {
                // The count includes the key itself, so 1 is normal. It runs over both slots of
                // every action, so [32, 32] within one action is refused as well.
                int uses = 0;
                for (const auto& slots : b._keys)
                    for (int32_t other : slots)
                        uses += other == k ? 1 : 0;
                if (uses > 1)
                {
                    why = "a key is bound twice";
                    return std::nullopt;
                }
            }
        // Several actions may have no pad button, so kNone is left out of the count.
        if (b._pad[a] != pad::kNone && std::count(b._pad.begin(), b._pad.end(), b._pad[a]) > 1)
        {
            why = "a pad button is bound twice";
            return std::nullopt;
        }
    }
    return b;
}

void SetKeyNamers(KeyNamer keyName, KeyNamer padName)
{
    // Shared by the whole program and not locked. Passing null brings back the plain numbers.
    g_keyName = keyName;
    g_padName = padName;
}

std::string KeyName(int32_t key)
{
    if (key == keys::kNone)
        return "-";
    // With no namer set, the space key reads "KEY 32".
    return g_keyName ? g_keyName(key) : "KEY " + std::to_string(key);
}

std::string PadButtonName(int button)
{
    if (button == pad::kNone)
        return "-";
    return g_padName ? g_padName(button) : "BUTTON " + std::to_string(button);
}
} // namespace gm
