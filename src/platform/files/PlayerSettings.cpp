/*
 * Turns the player's settings into JSON and back, and keeps them in a file in the data folder.
 * Load first resets everything to defaults and then takes the file's values only if FromJson
 * accepts them all, so a damaged file never leaves a mixture. The keys and value forms in ToJson
 * must match what FromJson checks.
 */
#include "platform/files/PlayerSettings.h"

#include "platform/Log.h"
#include "platform/files/SettingsFile.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace gm
{
PlayerSettings& PlayerSettings::Current()
{
    static PlayerSettings settings;
    return settings;
}

void PlayerSettings::CycleTextScale()
{
    // Steps to the next size and wraps at the end: of the sizes FromJson names, 125 goes to 150
    // and 150 back to 100. A value outside the table goes to the first size.
    const auto* at = std::find(std::begin(kTextScales), std::end(kTextScales), textScalePercent);
    textScalePercent =
        (at == std::end(kTextScales) || at + 1 == std::end(kTextScales)) ? kTextScales[0] : at[1];
}

nlohmann::json PlayerSettings::ToJson() const
{
    // The frame rate is either the string "display" or the number 30; wrapping both in json gives
    // the conditional a single type.
    return {{"bindings", bindings.ToJson()},
            {"reduce_shake", reduceShake},
            {"reduce_flashes", reduceFlashes},
            {"text_scale", textScalePercent},
            {"frame_rate", presentEveryRefresh ? nlohmann::json("display") : nlohmann::json(30)}};
}

std::optional<PlayerSettings> PlayerSettings::FromJson(const nlohmann::json& value, std::string& why)
{
    if (!value.is_object())
    {
        why = "not an object";
        return std::nullopt;
    }
    PlayerSettings s;
    const auto b = value.find("bindings");
    if (b == value.end())
    {
        why = "no bindings";
        return std::nullopt;
    }
    auto table = InputBindings::FromJson(*b, why);
    if (!table)
        return std::nullopt;
    s.bindings = *table;
    const auto shake = value.find("reduce_shake");
    const auto flashes = value.find("reduce_flashes");
    const auto scale = value.find("text_scale");
    if (shake == value.end() || !shake->is_boolean() || flashes == value.end() || !flashes->is_boolean())
    {
        why = "the comfort switches are missing or not true/false";
        return std::nullopt;
    }
    // Compared as 64-bit before the narrowing to int below: 4294967396 would otherwise shrink to
    // 100 and pass. The type check comes first because get would throw on a string.
    if (scale == value.end() || !scale->is_number_integer() ||
        std::find(std::begin(kTextScales), std::end(kTextScales), scale->get<int64_t>()) ==
            std::end(kTextScales))
    {
        why = "the text scale is not 100, 125 or 150";
        return std::nullopt;
    }
    // Files from before the choice existed have no frame rate: they get the default.
    if (const auto rate = value.find("frame_rate"); rate != value.end())
    {
        if (*rate == "display")
            s.presentEveryRefresh = true;
        else if (*rate == 30)
            s.presentEveryRefresh = false;
        else
        {
            why = "the frame rate is not \"display\" or 30";
            return std::nullopt;
        }
    }
    s.reduceShake = shake->get<bool>();
    s.reduceFlashes = flashes->get<bool>();
    s.textScalePercent = static_cast<int>(scale->get<int64_t>());
    return s;
}

bool PlayerSettings::Load(const std::filesystem::path& dataDir)
{
    // The reset below wipes _loadedFrom along with the settings, so it is carried across by hand,
    // and again after the file's values are copied in.
    const std::filesystem::path from = _loadedFrom;
    *this = PlayerSettings{};
    _loadedFrom = from;
    const SettingsFile file(dataDir, kFolder, kFileName);
    nlohmann::json value;
    // The file's own reader logs what made a file unreadable or damaged.
    if (file.Read(value) != SettingsFile::ReadResult::Read)
        return false;
    std::string why;
    auto read = FromJson(value, why);
    if (!read)
    {
        log::Warn("Settings file {} is damaged: {}; using the default controls", file.Path().string(), why);
        return false;
    }
    *this = *read;
    _loadedFrom = from;
    return true;
}

bool PlayerSettings::Save(const std::filesystem::path& dataDir) const
{
    return SettingsFile(dataDir, kFolder, kFileName).Write(ToJson());
}

void PlayerSettings::LoadOnce(const std::filesystem::path& dataDir)
{
    // An empty folder never counts as loaded, so it is tried on each call.
    if (_loadedFrom == dataDir && !dataDir.empty())
        return;
    Load(dataDir);
    // Recorded even when Load failed, so a missing or damaged file is tried once per folder and
    // later calls don't reset settings changed in memory.
    _loadedFrom = dataDir;
}
} // namespace gm
