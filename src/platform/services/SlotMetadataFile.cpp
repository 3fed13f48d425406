/*
 * Converts slot metadata to JSON text and back, with times as whole milliseconds. Parse checks the
 * size, then the form, then each entry by itself, so one bad entry does not cost the others.
 */
#include "platform/services/SlotMetadataFile.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace gm::slot_metadata
{
namespace
{
// The clock counts in units finer than a millisecond, so not every count of milliseconds fits.
bool FitsTheClock(int64_t milli)
{
    using namespace std::chrono;
    // The cast rounds towards zero, so both limits convert back without overflow. On a nanosecond
    // clock the largest count is 9223372036854.
    constexpr auto most = duration_cast<milliseconds>(system_clock::duration::max()).count();
    constexpr auto least = duration_cast<milliseconds>(system_clock::duration::min()).count();
    return milli >= least && milli <= most;
}

// A whole number of the JSON that an int64_t holds (a large unsigned one does not).
bool Int64Entry(const nlohmann::json& doc, const char* key, int64_t& out)
{
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_number_integer())
        return false;
    // The library keeps non-negative numbers from text as unsigned, so 9223372036854775808 passes
    // the integer check yet is one too large for int64_t.
    if (it->is_number_unsigned() &&
        it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return false;
    out = it->get<int64_t>();
    return true;
}
} // namespace

std::string ToJson(const SavedGameMetadataUpdate& update, std::chrono::system_clock::time_point modified)
{
    nlohmann::json meta;
    meta["playedTimeMilli"] = update.PlayedTime.count();
    meta["description"] = update.Description;
    meta["modifiedMilli"] =
        std::chrono::duration_cast<std::chrono::milliseconds>(modified.time_since_epoch()).count();
    // A description that is not valid UTF-8 is written with replacement characters; the library's
    // default handler would throw.
    return meta.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void Parse(std::string_view text, SavedGameMetadata& meta)
{
    if (text.size() > kMaxBytes)
        return;
    // With exceptions off, malformed text gives a discarded value, which the object check rejects
    // along with arrays and bare numbers.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object())
        return;
    if (const auto it = doc.find("description"); it != doc.end() && it->is_string())
        meta.Description = it->get<std::string>();
    int64_t milli = 0;
    if (Int64Entry(doc, "playedTimeMilli", milli))
        meta.TotalTimePlayed = std::chrono::milliseconds(milli);
    // The range check must come first, because converting to the clock's finer unit multiplies the
    // count and could overflow.
    if (Int64Entry(doc, "modifiedMilli", milli) && FitsTheClock(milli))
        meta.LastModifiedTimestamp = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::milliseconds(milli)));
}
} // namespace gm::slot_metadata
