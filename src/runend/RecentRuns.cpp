#include "runend/RecentRuns.h"

#include "platform/Log.h"
#include "platform/files/SettingsFile.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

namespace gm
{
namespace
{
constexpr const char* kRecentRunsKey = "distances";

// Centimetres are what the results show; they also keep the file's numbers short.
double RecentRunToCentimetre(double metres)
{
    // For example, 480.254 becomes 48025.4, rounds to 48025 and gives 480.25.
    return std::round(metres * 100.0) / 100.0;
}

// Both ends of the range are accepted, and infinity fails the upper bound.
bool IsRecentRunDistance(double metres)
{
    // NaN fails both comparisons.
    return metres >= 0.0 && metres <= RecentRuns::kMaxMetres;
}

SettingsFile RecentRunsFile(const std::filesystem::path& dataDir)
{
    return SettingsFile(dataDir, "", RecentRuns::kFileName);
}

// The file's history in `out`, or why there is none: Missing, or Unreadable/Damaged (logged once).
SettingsFile::ReadResult ReadRecentRuns(const SettingsFile& file, RecentRuns& out)
{
    nlohmann::json value;
    const SettingsFile::ReadResult read = file.Read(value);
    if (read != SettingsFile::ReadResult::Read)
        return read;
    std::string why;
    std::optional<RecentRuns> runs = RecentRuns::FromJson(value, why);
    if (!runs)
    {
        log::Warn("Recent runs file {} is damaged: {}; the chart starts empty", file.Path().string(), why);
        // JSON that parses but has the wrong shape counts as damaged too, so Record sets such a
        // file aside.
        return SettingsFile::ReadResult::Damaged;
    }
    // The only assignment to the output: after a failed read the caller's list is unchanged.
    out = std::move(*runs);
    return read;
}
} // namespace

std::size_t RecentRuns::BestIndex() const
{
    // max_element gives the first of equals: the run that set the record, not those that tied it.
    return _distances.empty()
               ? 0
               : static_cast<std::size_t>(std::max_element(_distances.begin(), _distances.end()) -
                                          _distances.begin());
}

double RecentRuns::Best() const
{
    // BestIndex returns 0 for an empty list as well, so emptiness has to be tested before
    // indexing.
    return _distances.empty() ? 0.0 : _distances[BestIndex()];
}

bool RecentRuns::Add(double metres)
{
    if (!IsRecentRunDistance(metres))
        return false;
    // Makes room before the append: with 30 runs stored, all but the last 29 are erased and the
    // new one makes 30 again.
    if (_distances.size() >= kMaxRuns)
        _distances.erase(_distances.begin(), _distances.end() - (kMaxRuns - 1));
    _distances.push_back(RecentRunToCentimetre(metres));
    return true;
}

nlohmann::json RecentRuns::ToJson() const
{
    return nlohmann::json{{kRecentRunsKey, _distances}};
}

std::optional<RecentRuns> RecentRuns::FromJson(const nlohmann::json& value, std::string& why)
{
    // For a value that is not an object, the iterator is just a placeholder; the checks below run
    // in an order that never dereferences it.
    const auto list = value.is_object() ? value.find(kRecentRunsKey) : value.end();
    if (!value.is_object() || list == value.end() || !list->is_array())
    {
        why = "no \"distances\" list";
        return std::nullopt;
    }
    // We never write more, so a longer list is not ours.
    if (list->size() > kMaxRuns)
    {
        why = "more than " + std::to_string(kMaxRuns) + " runs";
        return std::nullopt;
    }
    RecentRuns runs;
    for (const nlohmann::json& entry : *list)
    {
        // The type test must come first because get<double> throws on a non-number. One bad entry
        // rejects the whole list.
        if (!entry.is_number() || !IsRecentRunDistance(entry.get<double>()))
        {
            why = "a distance that is not a number of metres from 0 to a billion";
            return std::nullopt;
        }
        runs._distances.push_back(RecentRunToCentimetre(entry.get<double>()));
    }
    return runs;
}

std::optional<RecentRuns> RecentRuns::Parse(std::string_view bytes, std::string& why)
{
    nlohmann::json value;
    if (SettingsFile::Parse(bytes, value, why) != SettingsFile::ReadResult::Read)
        return std::nullopt;
    return FromJson(value, why);
}

RecentRuns RecentRuns::Load(const std::filesystem::path& dataDir)
{
    RecentRuns runs;
    // The result can be ignored because runs stays empty unless the read succeeds.
    ReadRecentRuns(RecentRunsFile(dataDir), runs);
    return runs;
}

bool RecentRuns::Record(const std::filesystem::path& dataDir, double metres)
{
    const SettingsFile file = RecentRunsFile(dataDir);
    RecentRuns runs;
    if (!IsRecentRunDistance(metres))
    {
        log::Warn("Recent runs: a run of {} m is not kept", metres);
        return false;
    }
    switch (ReadRecentRuns(file, runs))
    {
    case SettingsFile::ReadResult::Read:
    case SettingsFile::ReadResult::Missing:
        break;
    case SettingsFile::ReadResult::Unreadable:
        // What could not be read might still be good; writing over it would lose it.
        return false;
    case SettingsFile::ReadResult::Damaged:
    {
        std::error_code ec;
        std::filesystem::rename(file.Path(), file.Path().parent_path() / kDamagedFileName, ec);
        if (ec)
        {
            log::Warn("Recent runs file {} not set aside ({}); the run is not kept", file.Path().string(),
                      ec.message());
            return false;
        }
        break;
    }
    }
    runs.Add(metres);
    // Recorded in the frame the run ends: the disk is left to the write-behind thread.
    return file.WriteLater(runs.ToJson());
}
} // namespace gm
