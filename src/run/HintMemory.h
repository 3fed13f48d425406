#pragma once

#include <array>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace gm
{
// What a player has been taught once and need not be told again. The mini boss's briefing is
// kept with the hints: a player who has met the boss once knows what it asks.
enum class Hint
{
    Lift,
    Aim,
    Infection,
    Health,
    BossBriefing,
};
inline constexpr int kHintCount = 5;

// The hints a player has learned, kept in a small settings file of its own beside the
// controls (the save record's format stays as it is). A missing or damaged file means nothing
// was learned yet: at worst a hint shows once more.
class HintMemory
{
public:
    static constexpr const char* kFolder = "settings";
    static constexpr const char* kFileName = "hints.json";

    bool Learned(Hint hint) const { return _learned[Index(hint)]; }
    // True when the hint was not learned before.
    bool Learn(Hint hint);
    bool AnyLearned() const;

    // The key of a hint in the file ("lift", "boss_briefing").
    static std::string_view IdOf(Hint hint);

    nlohmann::json ToJson() const;
    // Unknown names are skipped (a later version may teach more); anything but a list of
    // names is damaged, and `why` says how.
    static std::optional<HintMemory> FromJson(const nlohmann::json& value, std::string& why);

    // The file in `dataDir`; a missing or damaged file (logged) leaves nothing learned.
    static HintMemory Load(const std::filesystem::path& dataDir);
    // Written whole or not at all, by the write-behind thread (which logs a failure); false
    // when the data folder gives no valid place for it.
    bool Save(const std::filesystem::path& dataDir) const;
    // Every hint shows again: the file is removed. False (logged) when it could not be.
    static bool Forget(const std::filesystem::path& dataDir);

    bool operator==(const HintMemory&) const = default;

private:
    static std::size_t Index(Hint hint) { return static_cast<std::size_t>(hint); }
    std::array<bool, kHintCount> _learned{};
};
} // namespace gm
