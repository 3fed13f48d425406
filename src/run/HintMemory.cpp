/*
 * Turns the set of learned hints into a JSON list of names and back, and keeps it in a settings
 * file. Learn changes only the flags in memory; Save has to follow for them to last. Load reads
 * the file and passes it through FromJson, and any failure on the way ends in an empty memory.
 */
#include "run/HintMemory.h"

#include "platform/Log.h"
#include "platform/files/SettingsFile.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace gm
{
namespace
{
// Indexed by the value of Hint, so the order must match the enumerators: Hint::Health is 3 and
// gives "health". These names are what the file stores; after a rename, FromJson would skip the
// old name and that hint would count as not learned.
constexpr std::array<std::string_view, kHintCount> kIds = {"lift", "aim", "infection", "health",
                                                           "boss_briefing"};
} // namespace

bool HintMemory::Learn(Hint hint)
{
    bool& learned = _learned[Index(hint)];
    const bool fresh = !learned;
    learned = true;
    return fresh;
}

bool HintMemory::AnyLearned() const
{
    return std::any_of(_learned.begin(), _learned.end(), [](bool b) { return b; });
}

std::string_view HintMemory::IdOf(Hint hint)
{
    return kIds[Index(hint)];
}

// With Lift and Health learned this gives {"learned": ["lift", "health"]}; with none, an empty
// list, which FromJson accepts.
nlohmann::json HintMemory::ToJson() const
{
    nlohmann::json learned = nlohmann::json::array();
    for (std::size_t i = 0; i < kIds.size(); ++i)
        if (_learned[i])
            learned.push_back(std::string(kIds[i]));
    return {{"learned", learned}};
}

std::optional<HintMemory> HintMemory::FromJson(const nlohmann::json& value, std::string& why)
{
    const auto learned = value.is_object() ? value.find("learned") : value.end();
    // The order matters: `learned` is dereferenced only after it is known to point at a member.
    if (!value.is_object() || learned == value.end() || !learned->is_array())
    {
        why = "no list of learned hints";
        return std::nullopt;
    }
    // Filled locally, so a bad entry halfway through rejects the whole list instead of returning
    // part of it.
    HintMemory memory;
    for (const nlohmann::json& id : *learned)
    {
        if (!id.is_string())
        {
            why = "a learned hint is not a name";
            return std::nullopt;
        }
        const auto at = std::find(kIds.begin(), kIds.end(), id.get<std::string>());
        // A name listed twice just sets the same flag again.
        if (at != kIds.end())
            memory._learned[static_cast<std::size_t>(at - kIds.begin())] = true;
    }
    return memory;
}

HintMemory HintMemory::Load(const std::filesystem::path& dataDir)
{
    const SettingsFile file(dataDir, kFolder, kFileName);
    nlohmann::json value;
    // The file's own reader logs what made a file unreadable or damaged.
    if (file.Read(value) != SettingsFile::ReadResult::Read)
        return {};
    std::string why;
    auto read = FromJson(value, why);
    if (!read)
    {
        log::Warn("Hints file {} is damaged: {}; every hint shows again", file.Path().string(), why);
        return {};
    }
    return *read;
}

bool HintMemory::Save(const std::filesystem::path& dataDir) const
{
    // A hint is marked seen while the run goes on: the disk is left to the write-behind thread.
    return SettingsFile(dataDir, kFolder, kFileName).WriteLater(ToJson());
}

// Removes only the file: a HintMemory already loaded keeps its flags, and saving it writes them
// back.
bool HintMemory::Forget(const std::filesystem::path& dataDir)
{
    return SettingsFile(dataDir, kFolder, kFileName).Delete();
}
} // namespace gm
