/*
 * Converts save dates between ticks with a kind, the 64-bit word of the file, and ISO text. The
 * tick count is the common ground: calendar dates enter through AtMidnight and leave through Date,
 * both measured from the same epoch. ISO text carries no kind, so a caller has to keep the kind
 * separately, for which the name functions serve, and hand it back to FromIso.
 */
#include "persistence/SaveDate.h"

#include <cstdio>

namespace gm
{
namespace
{
// Covers the low 62 bits; kMaxTicks is below this value, so a valid count never reaches the kind
// bits.
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
const std::chrono::sys_days kEpoch = std::chrono::sys_days(std::chrono::year(1) / 1 / 1);

// Reads exactly `count` digits; a sign or a space fails, and `out` changes only on success.
bool ParseDigits(std::string_view text, size_t at, size_t count, int& out)
{
    if (at + count > text.size())
        return false;
    int value = 0;
    for (size_t i = at; i < at + count; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
}
} // namespace

SaveDate SaveDate::AtMidnight(std::chrono::year_month_day date, DateKind kind)
{
    using namespace std::chrono;
    // An impossible date such as 30 February becomes 0001-01-01, not the nearest real day.
    if (!date.ok() || date.year() < year(1))
        date = year(1) / 1 / 1;
    else if (date.year() > year(9999))
        date = year(9999) / 12 / 31;
    // For 1970-01-01 this is 719162 days, which makes 621355968000000000 ticks.
    const auto days = (sys_days(date) - kEpoch).count();
    return SaveDate{static_cast<int64_t>(days) * kTicksPerDay, kind};
}

uint64_t SaveDate::ToBits() const
{
    return (static_cast<uint64_t>(Ticks) & kTicksMask) | (static_cast<uint64_t>(Kind) << 62);
}

std::optional<SaveDate> SaveDate::FromBits(uint64_t bits)
{
    const auto ticks = static_cast<int64_t>(bits & kTicksMask);
    // 62 bits can hold more than the year 9999 allows, so the upper part of their range is
    // refused.
    if (ticks > kMaxTicks)
        return std::nullopt;
    const auto kindBits = bits >> 62;
    const DateKind kind = kindBits == 0   ? DateKind::Unspecified
                          : kindBits == 1 ? DateKind::Utc
                                          : DateKind::Local;
    return SaveDate{ticks, kind};
}

std::chrono::year_month_day SaveDate::Date() const
{
    return std::chrono::year_month_day(kEpoch + std::chrono::days(Ticks / kTicksPerDay));
}

std::string SaveDate::ToIso() const
{
    const auto date = Date();
    char buffer[40];
    const int length = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(date.year()),
                                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    // Copied out first, because the buffer is used again for the time.
    std::string text(buffer, static_cast<size_t>(length));
    if (!IsMidnight())
    {
        // For 13:45:10.1234567 the part within the day is 495101234567 ticks, which gives 49510
        // seconds and a fraction of 1234567.
        const int64_t inDay = Ticks % kTicksPerDay;
        const int64_t seconds = inDay / kTicksPerSecond;
        const int fraction = static_cast<int>(inDay % kTicksPerSecond);
        const int timeLength =
            std::snprintf(buffer, sizeof buffer, "T%02d:%02d:%02d.%07d", static_cast<int>(seconds / 3600),
                          static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60), fraction);
        text.append(buffer, static_cast<size_t>(timeLength));
    }
    return text;
}

std::optional<SaveDate> SaveDate::FromIso(std::string_view text, DateKind kind)
{
    using namespace std::chrono;
    int y = 0, m = 0, d = 0;
    if (text.size() < 10 || text[4] != '-' || text[7] != '-' || !ParseDigits(text, 0, 4, y) ||
        !ParseDigits(text, 5, 2, m) || !ParseDigits(text, 8, 2, d))
        return std::nullopt;
    // Digits alone would let 2023-02-29 through; ok() rejects it, so AtMidnight has nothing to
    // clamp here.
    const year_month_day date{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
    if (y < 1 || !date.ok())
        return std::nullopt;
    SaveDate result = AtMidnight(date, kind);
    if (text.size() == 10)
        return result;
    int hh = 0, mm = 0, ss = 0, fraction = 0;
    // All seven fraction digits are required, which makes the fraction a tick count as it stands.
    if (text.size() != 27 || text[10] != 'T' || text[13] != ':' || text[16] != ':' || text[19] != '.' ||
        !ParseDigits(text, 11, 2, hh) || !ParseDigits(text, 14, 2, mm) || !ParseDigits(text, 17, 2, ss) ||
        !ParseDigits(text, 20, 7, fraction) || hh > 23 || mm > 59 || ss > 59)
        return std::nullopt;
    result.Ticks += (static_cast<int64_t>(hh) * 3600 + mm * 60 + ss) * kTicksPerSecond + fraction;
    return result;
}

std::string_view DateKindName(DateKind kind)
{
    switch (kind)
    {
    case DateKind::Utc:
        return "Utc";
    case DateKind::Local:
        return "Local";
    case DateKind::Unspecified:
        break;
    }
    return "Unspecified";
}

std::optional<DateKind> DateKindFromName(std::string_view name)
{
    // Compares with what DateKindName returns, so the spellings live in one place; case matters.
    for (DateKind kind : {DateKind::Unspecified, DateKind::Utc, DateKind::Local})
        if (name == DateKindName(kind))
            return kind;
    return std::nullopt;
}
} // namespace gm
