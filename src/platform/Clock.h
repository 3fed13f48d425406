#pragma once

#include <chrono>

namespace gm
{
// The device's local date and time, behind an interface so tests and headless runs can fix "today".
class IClock
{
public:
    virtual ~IClock() = default;
    virtual std::chrono::system_clock::time_point NowUtc() const = 0;
    // Offset of local time from UTC at the current instant.
    virtual std::chrono::minutes UtcOffset() const = 0;

    std::chrono::local_seconds NowLocal() const;
    std::chrono::year_month_day TodayLocal() const;
};

// The real clock of the machine, in its time zone.
class LocalClock final : public IClock
{
public:
    std::chrono::system_clock::time_point NowUtc() const override;
    std::chrono::minutes UtcOffset() const override;
};

// A clock that says what it is told.
class FixedClock final : public IClock
{
public:
    explicit FixedClock(std::chrono::system_clock::time_point now = {}, std::chrono::minutes offset = {})
        : _now(now), _offset(offset)
    {
    }
    void Set(std::chrono::system_clock::time_point now) { _now = now; }
    void SetOffset(std::chrono::minutes offset) { _offset = offset; }
    void Advance(std::chrono::system_clock::duration by) { _now += by; }

    std::chrono::system_clock::time_point NowUtc() const override { return _now; }
    std::chrono::minutes UtcOffset() const override { return _offset; }

private:
    std::chrono::system_clock::time_point _now;
    std::chrono::minutes _offset;
};
} // namespace gm
