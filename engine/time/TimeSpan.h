#pragma once
// A signed length of time counted in 100 ns ticks, the unit the game's date arithmetic is
// written in (TotalMinutes, whole hours of a span, and so on).
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                 seconds * TicksPerSecond + milliseconds * TicksPerMillisecond) {}

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

    // From fractional amounts, rounded to the nearest tick. Out-of-range values saturate at
    // MinValue/MaxValue and NaN gives Zero, so a bad computation cannot wrap around.
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    constexpr int64_t Ticks() const { return ticks_; }

    // Components, each truncated toward zero and carrying the span's sign.
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    // The absolute length (MinValue saturates at MaxValue).
    constexpr TimeSpan Duration() const { return ticks_ == INT64_MIN ? MaxValue() : TimeSpan(ticks_ < 0 ? -ticks_ : ticks_); }

    TimeSpan operator+(TimeSpan o) const;
    TimeSpan operator-(TimeSpan o) const;
    constexpr TimeSpan operator-() const { return ticks_ == INT64_MIN ? MaxValue() : TimeSpan(-ticks_); }
    TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
    TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]", the constant form.
    std::string ToString() const;
    // Custom format: d..dddddddd, h/hh, m/mm, s/ss, f..fffffff, F..FFFFFFF, '\x' and 'quoted'
    // literals; other letters are an error, other characters are copied. As usual for span
    // formats the sign is not printed: every part is shown as
    // its absolute value. Returns false (and leaves out untouched) on a bad format.
    bool TryFormat(std::string_view format, std::string& out) const;

private:
    int64_t ticks_ = 0;
};

}  // namespace engine
