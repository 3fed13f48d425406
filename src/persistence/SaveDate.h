#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gm
{
// How a stored date is to be read: the save's dates are written by the device as local dates,
// but a record from elsewhere may carry either of the other two kinds.
enum class DateKind : uint8_t
{
    Unspecified = 0,
    Utc = 1,
    Local = 2,
};

// A date as the save file stores it: 100 ns ticks since 0001-01-01 00:00 plus a kind.
// Two dates are equal when their ticks are equal, whatever their kinds.
struct SaveDate
{
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // 9999-12-31 23:59:59.9999999, the last instant the format can hold.
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    int64_t Ticks = 0;
    DateKind Kind = DateKind::Unspecified;

    // Midnight of a calendar date; nothing outside years 1..9999 (it is clamped into that range).
    static SaveDate AtMidnight(std::chrono::year_month_day date, DateKind kind);
    // The 64-bit form of the file: ticks in the low 62 bits, kind in the top two. Kind 3 (a local
    // time inside a daylight-saving overlap) reads as Local; ticks past kMaxTicks do not decode.
    uint64_t ToBits() const;
    static std::optional<SaveDate> FromBits(uint64_t bits);

    std::chrono::year_month_day Date() const;
    bool IsMidnight() const { return Ticks % kTicksPerDay == 0; }

    // "2024-03-05" at midnight, else "2024-03-05T13:45:10.1234567"; FromIso takes both forms.
    std::string ToIso() const;
    static std::optional<SaveDate> FromIso(std::string_view text, DateKind kind);

    bool operator==(const SaveDate& other) const { return Ticks == other.Ticks; }
};

std::string_view DateKindName(DateKind kind);
std::optional<DateKind> DateKindFromName(std::string_view name);
} // namespace gm
