/*
 * Decides whether a decoded save record holds plausible values, going through plain counters,
 * distance, volumes, name and top-ten size before the tables. The first failure fills `why` with
 * the member and its value or size and ends the check; the record itself is never changed. A
 * missing table or name is accepted.
 */
#include "persistence/SaveRecordCheck.h"

#include <cmath>
#include <fmt/format.h>

namespace gm
{
namespace
{
// Equals the size SaveKeeper.cpp trims the top ten to; if that one grows alone, records the game
// itself makes would be refused here.
constexpr std::size_t kTopTenEntries = 10;

// Measures bytes, not characters, so accented letters in UTF-8 count more than once. A key of 64
// bytes passes and one of 65 fails.
bool CheckKeys(const auto& table, std::string_view member, std::string& why)
{
    for (const auto& [key, value] : table.Entries())
        if (key.size() > kMaxNameLength)
        {
            why = fmt::format("{} has a key of {} bytes (at most {})", member, key.size(), kMaxNameLength);
            return false;
        }
    return true;
}

bool CheckCounts(const std::optional<IntTable>& table, std::string_view member, std::string& why)
{
    if (!table)
        return true;
    for (const auto& [key, value] : table->Entries())
        if (value < 0)
        {
            why = fmt::format("{}[\"{}\"] is negative ({})", member, key, value);
            return false;
        }
    return CheckKeys(*table, member, why);
}

bool CheckFloats(const std::optional<FloatTable>& table, std::string_view member, std::string& why)
{
    if (!table)
        return true;
    // The isfinite test is needed beside the sign test, because NaN < 0 is false and would pass.
    for (const auto& [key, value] : table->Entries())
        if (!std::isfinite(value) || value < 0.0f)
        {
            why = fmt::format("{}[\"{}\"] is not a finite, non-negative number ({})", member, key, value);
            return false;
        }
    return CheckKeys(*table, member, why);
}
} // namespace

bool CheckSaveRecord(const SaveData& r, std::string& why)
{
    const std::pair<const char*, int32_t> counters[] = {{"Attempts", r.Attempts},
                                                        {"Coins", r.Coins},
                                                        {"AdsSeen", r.AdsSeen},
                                                        {"PlayDurationMilli", r.PlayDurationMilli}};
    for (const auto& [member, value] : counters)
        if (value < 0)
        {
            why = fmt::format("{} is negative ({})", member, value);
            return false;
        }
    if (!std::isfinite(r.DistanceTraveled) || r.DistanceTraveled < 0.0f)
    {
        why = fmt::format("DistanceTraveled is not a finite, non-negative number ({})", r.DistanceTraveled);
        return false;
    }
    const std::pair<const char*, float> volumes[] = {{"VolumeBGM", r.VolumeBGM}, {"VolumeSFX", r.VolumeSFX}};
    // Written as a negated range so that NaN is refused too: both comparisons are false for it.
    // Exactly 0 and 1 pass.
    for (const auto& [member, value] : volumes)
        if (!(value >= 0.0f && value <= 1.0f))
        {
            why = fmt::format("{} is outside 0..1 ({})", member, value);
            return false;
        }
    if (r.CurrentPlayerName && r.CurrentPlayerName->size() > kMaxNameLength)
    {
        why = fmt::format("CurrentPlayerName is {} bytes long (at most {})", r.CurrentPlayerName->size(),
                          kMaxNameLength);
        return false;
    }
    if (r.BestMileages && r.BestMileages->Entries().size() > kTopTenEntries)
    {
        why = fmt::format("BestMileages has {} entries (at most {})", r.BestMileages->Entries().size(),
                          kTopTenEntries);
        return false;
    }
    // && stops at the first table that fails, so a later one cannot overwrite `why`.
    return CheckCounts(r.EnemiesKilled, "EnemiesKilled", why) && CheckCounts(r.Inventory, "Inventory", why) &&
           CheckCounts(r.KilledBy, "KilledBy", why) && CheckFloats(r.Bests, "Bests", why) &&
           CheckFloats(r.BestMileages, "BestMileages", why);
}
} // namespace gm
