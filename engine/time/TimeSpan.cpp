/*
 * Saturating arithmetic and text output for spans of 100 ns ticks. The fractional factories all go
 * through FromUnits, which rounds and clamps before the cast to an integer, and the binary
 * operators clamp on overflow. Both text methods split the absolute tick count into parts, so the
 * sign has to be handled separately.
 */
#include "engine/time/TimeSpan.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/time/CustomFormat.h"

namespace engine {
namespace {

TimeSpan FromUnits(double value, int64_t ticksPerUnit) {
    // NaN would fail both limit tests below and reach the integer cast, which is undefined for it.
    if (std::isnan(value)) return TimeSpan::Zero();
    double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // 2^63 as a double; anything at or past it does not fit.
    constexpr double limit = 9223372036854775808.0;
    // The two tests differ on purpose: -2^63 still fits an int64_t, while +2^63 is one past its
    // maximum.
    if (ticks >= limit) return TimeSpan::MaxValue();
    if (ticks < -limit) return TimeSpan::MinValue();
    return TimeSpan(static_cast<int64_t>(ticks));
}

// INT64_MIN has no positive counterpart, so its result is one tick short.
int64_t Abs64(int64_t v) { return v == INT64_MIN ? INT64_MAX : (v < 0 ? -v : v); }

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double value) { return FromUnits(value, TicksPerMillisecond); }
TimeSpan TimeSpan::FromSeconds(double value) { return FromUnits(value, TicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double value) { return FromUnits(value, TicksPerMinute); }
TimeSpan TimeSpan::FromHours(double value) { return FromUnits(value, TicksPerHour); }
TimeSpan TimeSpan::FromDays(double value) { return FromUnits(value, TicksPerDay); }

TimeSpan TimeSpan::operator+(TimeSpan o) const {
    int64_t r;
    // A sum overflows only when both operands have the same sign, so the sign of o tells which end
    // was passed.
    if (__builtin_add_overflow(ticks_, o.ticks_, &r)) return o.ticks_ > 0 ? MaxValue() : MinValue();
    return TimeSpan(r);
}

TimeSpan TimeSpan::operator-(TimeSpan o) const {
    int64_t r;
    // A difference overflows only when the signs differ, so subtracting a negative o can only run
    // past the top.
    if (__builtin_sub_overflow(ticks_, o.ticks_, &r)) return o.ticks_ < 0 ? MaxValue() : MinValue();
    return TimeSpan(r);
}

std::string TimeSpan::ToString() const {
    int64_t t = Abs64(ticks_);
    std::string out = ticks_ < 0 ? "-" : "";
    int64_t days = t / TicksPerDay;
    // One day, 2 h, 3 min and 4.5 s gives "1.02:03:04.5000000"; without the day or the half
    // second, that part disappears entirely.
    if (days != 0) out += fmt::format("{}.", days);
    out += fmt::format("{:02}:{:02}:{:02}", (t / TicksPerHour) % 24, (t / TicksPerMinute) % 60,
                       (t / TicksPerSecond) % 60);
    if (int64_t frac = t % TicksPerSecond; frac != 0) out += fmt::format(".{:07}", frac);
    return out;
}

bool TimeSpan::TryFormat(std::string_view format, std::string& out) const {
    const int64_t t = Abs64(ticks_);
    const int64_t days = t / TicksPerDay;
    const int64_t hours = (t / TicksPerHour) % 24;
    const int64_t minutes = (t / TicksPerMinute) % 60;
    const int64_t seconds = (t / TicksPerSecond) % 60;
    const int64_t fraction = t % TicksPerSecond;  // seven digits
    const char* sign = ticks_ < 0 ? "-" : "";

    // The one-letter standard forms must be tested before the loop, which would reject letters
    // such as "g" or "c".
    if (format.empty() || format == "c" || format == "t" || format == "T") {
        out = ToString();
        return true;
    }
    if (format == "g") {
        std::string r = sign;
        if (days != 0) r += fmt::format("{}:", days);
        r += fmt::format("{}:{:02}:{:02}", hours, minutes, seconds);
        if (fraction != 0) {
            r += '.';
            r += custom_format::FractionDigits(fraction, 7, true);
        }
        out = std::move(r);
        return true;
    }
    if (format == "G") {
        out = fmt::format("{}{}:{:02}:{:02}:{:02}.{:07}", sign, days, hours, minutes, seconds, fraction);
        return true;
    }

    std::string r;
    for (size_t i = 0; i < format.size();) {
        const char c = format[i];
        size_t n = custom_format::RunLength(format, i);
        switch (c) {
            case 'd':
                if (n > 8) return false;
                // The run length is a minimum width: 3 days under "ddd" gives "003", and 12 days
                // under "d" still gives "12".
                r += fmt::format("{:0{}}", days, n);
                break;
            case 'h':
                if (n > 2) return false;
                r += fmt::format("{:0{}}", hours, n);
                break;
            case 'm':
                if (n > 2) return false;
                r += fmt::format("{:0{}}", minutes, n);
                break;
            case 's':
                if (n > 2) return false;
                r += fmt::format("{:0{}}", seconds, n);
                break;
            case 'f':
            case 'F':
                if (n > 7) return false;
                r += custom_format::FractionDigits(fraction, n, c == 'F');
                break;
            case '\\':
            case '\'':
            case '"':
                if (!custom_format::AppendLiteral(r, format, i, n)) return false;
                break;
            case '%':
                // "%h" is the one-letter form of a custom specifier.
                n = 1;
                break;
            default:
                // Other letters are not part of a span format; punctuation is copied.
                if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return false;
                r.append(n, c);
                break;
        }
        i += n;
    }
    // Assigned only here, so that a return of false from inside the loop leaves out untouched.
    out = std::move(r);
    return true;
}

}  // namespace engine
