#pragma once
// A UTC date and time in the proleptic Gregorian calendar, counted in 100 ns ticks from
// 0001-01-01 00:00:00, which is also the "zero" date-time the save file uses for "never".
// Every value is UTC; there is no local time anywhere in the game.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/TimeSpan.h"

namespace engine {

enum class DayOfWeek : int32_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    // Ticks of 1970-01-01 00:00:00.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Ticks outside [0, MaxTicks] are clamped to the nearest end.
    constexpr explicit DateTime(int64_t ticks) : ticks_(ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks) {}
    // An invalid date or time (month 13, 30 February, hour 24, ...) logs an error and gives
    // the zero date-time; use TryCreate to check instead.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0);

    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
    static constexpr DateTime UnixEpoch() { return DateTime(UnixEpochTicks); }
    static DateTime FromUnixTimeSeconds(int64_t seconds);
    static DateTime FromUnixTimeMilliseconds(int64_t milliseconds);

    static bool IsLeapYear(int year);
    // 0 for a month outside 1..12.
    static int DaysInMonth(int year, int month);

    constexpr int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    constexpr int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    constexpr int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    constexpr int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    constexpr int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
    constexpr engine::DayOfWeek DayOfWeek() const {
        // 0001-01-01 was a Monday.
        return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
    }
    // Midnight of the same day.
    constexpr DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay); }
    constexpr TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }
    int64_t ToUnixTimeSeconds() const;
    int64_t ToUnixTimeMilliseconds() const;

    // Results beyond 0001-01-01 or 9999-12-31 are clamped there, with a warning.
    DateTime AddTicks(int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    constexpr auto operator<=>(const DateTime&) const = default;

    // Custom format, locale-free: yyyy, yy, MM, M, dd, d, HH, H, mm, m, ss, s, f..fffffff,
    // '\x' and 'quoted' literals; any other character is copied. "yyyyMMddHH" gives
    // 2026122716. A bad format gives false and leaves out untouched.
    bool TryFormat(std::string_view format, std::string& out) const;
    // As TryFormat, but a bad format logs a warning and gives the format text itself.
    std::string ToString(std::string_view format) const;
    // "2026-12-27T16:06:51.0000000Z".
    std::string ToIso8601() const;
    // The general invariant form "12/27/2026 16:06:51".
    std::string ToGeneralString() const;

    // Strict ISO 8601: "YYYY-MM-DDTHH:MM:SS" with an optional fraction of 1 to 7 digits and a
    // zone of "Z" or "+hh:mm"/"-hh:mm" (converted to UTC). Anything else gives nullopt.
    static std::optional<DateTime> ParseIso8601(std::string_view text);
    // Reads text written by TryFormat with the same fixed-width format (every numeric field
    // must have exactly the format's digit count; "yyyy" is four digits, "f" runs as many).
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format);
    static std::optional<DateTime> ParseGeneral(std::string_view text) { return ParseExact(text, "MM/dd/yyyy HH:mm:ss"); }

private:
    int64_t ticks_ = 0;
};

}  // namespace engine
