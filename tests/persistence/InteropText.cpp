/*
 * Turns a save record into lines of a name and its value, and reads such lines back, without
 * losing a bit of any float or date. Writing picks a formatter by the member's type; reading goes
 * by the first word of a line and calls the matching inverse, so the two halves of a pair such as
 * Hex and Unhex must change together. The parsers share one `ok` flag, which a malformed token
 * clears; that ends the line loop and makes the result nullopt.
 */
#include "InteropText.h"

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <sstream>

namespace gm::test
{
namespace
{
// The leading x keeps an empty string ("x") apart from an absent one ("null") and keeps the token
// non-empty, so `>>` can read it. "Ab" gives "x4162".
std::string Hex(const std::optional<std::string>& s)
{
    if (!s)
        return "null";
    std::string out = "x";
    char buffer[3];
    // The unsigned type matters: where char is signed, byte 0xC5 would widen to ffffffc5 and be
    // cut to "ff" by the three-byte buffer.
    for (unsigned char c : *s)
    {
        std::snprintf(buffer, sizeof buffer, "%02x", c);
        out += buffer;
    }
    return out;
}

std::optional<std::string> Unhex(const std::string& h, bool& ok)
{
    if (h == "null")
        return std::nullopt;
    // One x plus two digits per byte is an odd length, so an even one means half a byte is
    // missing.
    if (h.empty() || h[0] != 'x' || h.size() % 2 == 0)
    {
        ok = false;
        return std::nullopt;
    }
    std::string out;
    for (size_t i = 1; i + 1 < h.size(); i += 2)
        out += static_cast<char>(std::stoi(h.substr(i, 2), nullptr, 16));
    return out;
}

// Hex bits keep what decimal text could lose: 1.0f gives 3f800000, and -0.0f gives 80000000
// instead of 00000000.
std::string FloatBits(float f)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08" PRIx32, std::bit_cast<uint32_t>(f));
    return buffer;
}
float BitsFloat(const std::string& s)
{
    // unsigned long may be 64 bits wide, and bit_cast needs equal sizes, hence the cast first.
    return std::bit_cast<float>(static_cast<uint32_t>(std::stoul(s, nullptr, 16)));
}

std::string DateBits(const SaveDate& d)
{
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%016" PRIx64, d.ToBits());
    return buffer;
}

// The count leads, then key and value pairs on the same line: {"ab", 1} gives "1 x6162 1", an
// empty table "0". Entries follow the table's own order, so a changed order changes the text.
template <typename V> std::string Table(const std::optional<OrderedTable<V>>& t)
{
    if (!t)
        return "null";
    std::string out = std::to_string(t->size());
    for (const auto& [key, value] : *t)
    {
        out += " " + Hex(key) + " ";
        if constexpr (std::is_same_v<V, float>)
            out += FloatBits(value);
        else
            out += std::to_string(value);
    }
    return out;
}

template <typename V> std::optional<OrderedTable<V>> ParseTable(std::istringstream& in, bool& ok)
{
    // Read as text first, because "null" may stand where the count goes.
    std::string count;
    in >> count;
    if (count == "null")
        return std::nullopt;
    OrderedTable<V> table;
    const int n = std::stoi(count);
    for (int i = 0; i < n; ++i)
    {
        std::string key, value;
        in >> key >> value;
        // A malformed key clears `ok` and goes in as an empty one; the caller then drops the whole
        // record.
        auto k = Unhex(key, ok);
        if constexpr (std::is_same_v<V, float>)
            table.Add(k.value_or(""), BitsFloat(value));
        else
            table.Add(k.value_or(""), std::stoi(value));
    }
    return table;
}
} // namespace

// A member added here needs a branch in FromInteropText too, or its line is refused as unknown.
std::string ToInteropText(const SaveData& d)
{
    std::ostringstream out;
    out << "CurrentPlayerName " << Hex(d.CurrentPlayerName) << "\n"
        << "Attempts " << d.Attempts << "\n"
        << "Coins " << d.Coins << "\n"
        << "DistanceTraveled " << FloatBits(d.DistanceTraveled) << "\n"
        << "EnemiesKilled " << Table(d.EnemiesKilled) << "\n"
        << "Inventory " << Table(d.Inventory) << "\n"
        << "DailyRewardClaim " << DateBits(d.DailyRewardClaim) << "\n"
        << "DailyRewardAdClaim " << DateBits(d.DailyRewardAdClaim) << "\n"
        << "Bests " << Table(d.Bests) << "\n"
        << "BestMileages " << Table(d.BestMileages) << "\n"
        << "KilledBy " << Table(d.KilledBy) << "\n"
        << "AdsSeen " << d.AdsSeen << "\n"
        << "AdsSeenTime " << DateBits(d.AdsSeenTime) << "\n"
        << "CoinGunUnlocked " << (d.CoinGunUnlocked ? 1 : 0) << "\n"
        << "VolumeBGM " << FloatBits(d.VolumeBGM) << "\n"
        << "VolumeSFX " << FloatBits(d.VolumeSFX) << "\n"
        << "MutedBGM " << (d.MutedBGM ? 1 : 0) << "\n"
        << "MutedSFX " << (d.MutedSFX ? 1 : 0) << "\n"
        << "PlayDurationMilli " << d.PlayDurationMilli << "\n";
    return out.str();
}

// Lines may come in any order; a member without a line keeps its default, and blank lines are
// skipped.
std::optional<SaveData> FromInteropText(const std::string& text)
{
    SaveData d;
    bool ok = true;
    std::istringstream lines(text);
    std::string line;
    while (ok && std::getline(lines, line))
    {
        std::istringstream in(line);
        std::string name, value;
        in >> name;
        // `out` is assigned only when the bits form a valid date.
        auto date = [&](SaveDate& out)
        {
            in >> value;
            auto parsed = SaveDate::FromBits(std::stoull(value, nullptr, 16));
            ok = ok && parsed;
            if (parsed)
                out = *parsed;
        };
        // The comma operator finishes the read into `value` before the parse uses it.
        if (name == "CurrentPlayerName")
            in >> value, d.CurrentPlayerName = Unhex(value, ok);
        else if (name == "Attempts")
            in >> d.Attempts;
        else if (name == "Coins")
            in >> d.Coins;
        else if (name == "DistanceTraveled")
            in >> value, d.DistanceTraveled = BitsFloat(value);
        else if (name == "EnemiesKilled")
            d.EnemiesKilled = ParseTable<int32_t>(in, ok);
        else if (name == "Inventory")
            d.Inventory = ParseTable<int32_t>(in, ok);
        else if (name == "DailyRewardClaim")
            date(d.DailyRewardClaim);
        else if (name == "DailyRewardAdClaim")
            date(d.DailyRewardAdClaim);
        else if (name == "Bests")
            d.Bests = ParseTable<float>(in, ok);
        else if (name == "BestMileages")
            d.BestMileages = ParseTable<float>(in, ok);
        else if (name == "KilledBy")
            d.KilledBy = ParseTable<int32_t>(in, ok);
        else if (name == "AdsSeen")
            in >> d.AdsSeen;
        else if (name == "AdsSeenTime")
            date(d.AdsSeenTime);
        else if (name == "CoinGunUnlocked")
            in >> value, d.CoinGunUnlocked = value == "1";
        else if (name == "VolumeBGM")
            in >> value, d.VolumeBGM = BitsFloat(value);
        else if (name == "VolumeSFX")
            in >> value, d.VolumeSFX = BitsFloat(value);
        else if (name == "MutedBGM")
            in >> value, d.MutedBGM = value == "1";
        else if (name == "MutedSFX")
            in >> value, d.MutedSFX = value == "1";
        else if (name == "PlayDurationMilli")
            in >> d.PlayDurationMilli;
        else if (!name.empty())
            ok = false;
    }
    if (!ok)
        return std::nullopt;
    return d;
}
} // namespace gm::test
