#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gm
{
// The distances of the last runs, oldest first, for the statistics chart. The save keeps only
// the top ten and the totals in a record whose format is fixed, so these live in a small file
// of their own in the data folder: {"distances": [12.5, 480.25, ...]}.
class RecentRuns
{
public:
    static constexpr std::size_t kMaxRuns = 30;
    static constexpr const char* kFileName = "recent_runs.json";
    // Where a damaged file is set aside when the next run replaces it.
    static constexpr const char* kDamagedFileName = "recent_runs.json.bad";
    // Farther than any run goes: a larger number is not a distance of ours.
    static constexpr double kMaxMetres = 1.0e9;

    // Metres, to the centimetre, oldest first; at most kMaxRuns.
    const std::vector<double>& Distances() const { return _distances; }
    bool Empty() const { return _distances.empty(); }
    // The first of the longest runs (0 when empty), and its distance.
    std::size_t BestIndex() const;
    double Best() const;

    // Appends a run, dropping the oldest beyond kMaxRuns. False, changing nothing, for a NaN,
    // negative or larger than kMaxMetres distance.
    bool Add(double metres);

    nlohmann::json ToJson() const;
    // The history a file's value holds, or nothing with the reason in `why`: an object whose
    // "distances" is an array of at most kMaxRuns distances that Add takes.
    static std::optional<RecentRuns> FromJson(const nlohmann::json& value, std::string& why);
    // FromJson on a file's bytes, through the settings files' size limit and JSON reading.
    static std::optional<RecentRuns> Parse(std::string_view bytes, std::string& why);

    // The history kept in `dataDir`; empty when there is none, and empty with one log line when
    // the file is damaged or unreadable. Reading never writes: a damaged file stays as it is.
    static RecentRuns Load(const std::filesystem::path& dataDir);
    // Adds a finished run to the file in `dataDir`, crash-safely. A damaged file is first set
    // aside as kDamagedFileName and the history starts again from this run; a file that cannot
    // be read is left alone and the run not kept. False (logged) when the run is not kept; the
    // write itself is the write-behind thread's, which logs a failure.
    static bool Record(const std::filesystem::path& dataDir, double metres);

private:
    std::vector<double> _distances;
};
} // namespace gm
