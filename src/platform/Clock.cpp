/*
 * Derives local time and date from two primitives, the UTC instant and the offset, so every clock
 * shares the same arithmetic.
 */
#include "platform/Clock.h"

#include <ctime>

namespace gm
{
std::chrono::local_seconds IClock::NowLocal() const
{
    auto utc = std::chrono::floor<std::chrono::seconds>(NowUtc());
    return std::chrono::local_seconds(utc.time_since_epoch() + UtcOffset());
}

std::chrono::year_month_day IClock::TodayLocal() const
{
    // With 23:30 UTC and an offset of 60 minutes, local time is 00:30 and the date is the next
    // day.
    return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(NowLocal()));
}

std::chrono::system_clock::time_point LocalClock::NowUtc() const
{
    return std::chrono::system_clock::now();
}

std::chrono::minutes LocalClock::UtcOffset() const
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::duration_cast<std::chrono::minutes>(std::chrono::seconds(local.tm_gmtoff));
}
} // namespace gm
