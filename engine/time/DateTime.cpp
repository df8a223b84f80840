/*
 * Turns calendar fields into a count of 100-nanosecond ticks from 0001-01-01 and back, with
 * arithmetic, formatting and parsing built on that. TicksOf checks fields on their way in, and
 * CivilOf takes the date out again. Arithmetic that leaves the calendar clamps to its nearer end
 * and logs a warning, while TryCreate and the parsers return null without logging.
 */
#include "engine/time/DateTime.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/time/CustomFormat.h"

namespace engine {
namespace {

constexpr int64_t DaysTo1970 = 719'162;  // days from 0001-01-01 to 1970-01-01

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years run from March here, so January and February belong to the year before. The leap day
    // then comes last and cannot shift the months in front of it.
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is moved down by 399 first: year -1 falls
    // in era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Five months from March have 153 days, and the rounding spreads them as 31, 30, 31, 30, 31.
    // For 1 May, (153 * 2 + 2) / 5 gives 61, the days of March and April.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 is the distance from 0000-03-01 to 1970-01-01, so the
    // latter comes out as 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year, month, day;
};

// The inverse of DaysFromCivil; both must keep the same March-based year and the same 719468
// shift.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365, or the last day of a leap year would spill
    // into the next: day 1460 gives 1459 / 365 = 3, where a plain division gives 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // The month counted from March: day 60 gives 302 / 153 = 1 (April), day 61 gives 307 / 153 = 2
    // (May).
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February get back the year that the March start took from them.
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// For ticks of zero or more the division drops the time of day. Tick 0 becomes day -719162, which
// is 0001-01-01.
Civil CivilOf(int64_t ticks) { return CivilFromDays(ticks / TimeSpan::TicksPerDay - DaysTo1970); }

// Null when a field is out of range; nothing carries over into the next field, so hour 24 and
// second 60 are refused.
std::optional<int64_t> TicksOf(int year, int month, int day, int hour, int minute, int second, int ms) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DateTime::DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (ms < 0 || ms > 999) return std::nullopt;
    const int64_t days = DaysFromCivil(year, month, day) + DaysTo1970;
    return days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + ms * TimeSpan::TicksPerMillisecond;
}

constexpr std::array<const char*, 12> MonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                     "July",    "August",   "September", "October", "November", "December"};
// Indexed by DayOfWeek() as an int, so the order has to match that enum.
constexpr std::array<const char*, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};

using custom_format::RunLength;

}  // namespace

// A bad field does not throw: it is logged and ticks_ keeps its initial value. TryCreate is the
// choice for a caller that must know.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    if (auto t = TicksOf(year, month, day, hour, minute, second, millisecond)) {
        ticks_ = *t;
    } else {
        log::Errorf("Invalid date-time {}-{}-{} {}:{}:{}.{}; using 0001-01-01", year, month, day, hour, minute,
                    second, millisecond);
    }
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
    if (auto t = TicksOf(year, month, day, hour, minute, second, millisecond)) return DateTime(*t);
    return std::nullopt;
}

namespace {

// Unix time counted in units of ticksPerUnit; a count outside the calendar clamps to its end.
DateTime FromUnixUnits(int64_t count, int64_t ticksPerUnit, const char* unit) {
    // The limits are in whole units and checked before the multiplication, so a huge count clamps
    // instead of overflowing int64_t.
    const int64_t lo = -DateTime::UnixEpochTicks / ticksPerUnit;
    const int64_t hi = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / ticksPerUnit;
    if (count < lo || count > hi) {
        log::Warningf("Unix time {} {} is outside the calendar; clamped", count, unit);
        return count < lo ? DateTime::MinValue() : DateTime::MaxValue();
    }
    return DateTime(DateTime::UnixEpochTicks + count * ticksPerUnit);
}

}  // namespace

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
    return FromUnixUnits(seconds, TimeSpan::TicksPerSecond, "s");
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t ms) {
    return FromUnixUnits(ms, TimeSpan::TicksPerMillisecond, "ms");
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Returns 0 for a month outside 1 to 12, so no day can pass a check against it.
int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Year, Month and Day each redo the whole conversion; code that needs several fields calls CivilOf
// once.
int DateTime::Year() const { return CivilOf(ticks_).year; }
int DateTime::Month() const { return CivilOf(ticks_).month; }
int DateTime::Day() const { return CivilOf(ticks_).day; }
int DateTime::DayOfYear() const {
    const Civil c = CivilOf(ticks_);
    // The added 1 makes 1 January day 1; 1 March 2024 is 31 + 29 + 1 = 61.
    return static_cast<int>(DaysFromCivil(c.year, c.month, c.day) - DaysFromCivil(c.year, 1, 1)) + 1;
}

int64_t DateTime::ToUnixTimeSeconds() const {
    // Floor, so that a moment before 1970 belongs to the second that contains it.
    const int64_t t = ticks_ - UnixEpochTicks;
    // One tick before 1970 gives -((1 + 9,999,999) / 10,000,000) = -1; plain division would give
    // 0.
    return t >= 0 ? t / TimeSpan::TicksPerSecond : -((-t + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond);
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
    const int64_t t = ticks_ - UnixEpochTicks;
    // Floors as the seconds do: -15,000 ticks, or -1.5 ms, gives -2.
    return t >= 0 ? t / TimeSpan::TicksPerMillisecond
                  : -((-t + TimeSpan::TicksPerMillisecond - 1) / TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    int64_t r;
    // The overflow test has to come first, since r holds a wrapped value when the sum does not
    // fit.
    if (__builtin_add_overflow(ticks_, ticks, &r) || r < 0 || r > MaxTicks) {
        log::Warningf("Date-time arithmetic left the calendar ({} + {} ticks); clamped", ticks_, ticks);
        return ticks > 0 ? MaxValue() : MinValue();
    }
    return DateTime(r);
}

DateTime DateTime::AddMilliseconds(double value) const { return Add(TimeSpan::FromMilliseconds(value)); }
DateTime DateTime::AddSeconds(double value) const { return Add(TimeSpan::FromSeconds(value)); }
DateTime DateTime::AddMinutes(double value) const { return Add(TimeSpan::FromMinutes(value)); }
DateTime DateTime::AddHours(double value) const { return Add(TimeSpan::FromHours(value)); }
DateTime DateTime::AddDays(double value) const { return Add(TimeSpan::FromDays(value)); }

DateTime DateTime::AddMonths(int months) const {
    const Civil c = CivilOf(ticks_);
    // Months are counted from year 0 with January as 0, in 64 bits so that no int can overflow the
    // sum. January 2024 plus 13 is 24301, which splits into year 2025 and remainder 1, February.
    const int64_t total = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
    const int64_t year = total / 12;
    const int month = static_cast<int>(total % 12) + 1;
    // A total below 12 means year 0 or earlier. This also catches negative totals, whose remainder
    // is no usable month.
    if (total < 12 || year > 9999) {
        log::Warningf("Adding {} months left the calendar; clamped", months);
        return months > 0 ? MaxValue() : MinValue();
    }
    // A day the target month lacks moves back to its last one: 31 January plus one month is 28 or
    // 29 February. Taking the month off again therefore need not restore the date.
    const int day = std::min(c.day, DaysInMonth(static_cast<int>(year), month));
    // The optional is read unchecked because year, month and day are within range by now. The time
    // of day is added back to the tick.
    return DateTime(*TicksOf(static_cast<int>(year), month, day, 0, 0, 0, 0) + TimeOfDay().Ticks());
}

DateTime DateTime::AddYears(int years) const {
    // Keeps years * 12 from overflowing an int. 200000 months is over 16,000 years, so AddMonths
    // is bound to clamp.
    if (years > 12000 || years < -12000) return AddMonths(years > 0 ? 200000 : -200000);
    return AddMonths(years * 12);
}

bool DateTime::TryFormat(std::string_view format, std::string& out) const {
    // A single character names a ready-made format, and an unknown one fails. The texts passed on
    // below are longer, so the recursion goes one level deep.
    if (format.size() == 1) {
        switch (format[0]) {
            case 'o':
            case 'O': out = ToIso8601(); return true;
            case 's': return TryFormat("yyyy-MM-dd'T'HH:mm:ss", out);
            case 'u': return TryFormat("yyyy-MM-dd HH:mm:ss'Z'", out);
            case 'G': return TryFormat("MM/dd/yyyy HH:mm:ss", out);
            case 'g': return TryFormat("MM/dd/yyyy HH:mm", out);
            case 'd': return TryFormat("MM/dd/yyyy", out);
            case 'T': return TryFormat("HH:mm:ss", out);
            case 't': return TryFormat("HH:mm", out);
            default: return false;
        }
    }
    const Civil c = CivilOf(ticks_);
    const int64_t fraction = ticks_ % TimeSpan::TicksPerSecond;
    std::string r;
    for (size_t i = 0; i < format.size();) {
        const char ch = format[i];
        size_t n = RunLength(format, i);
        switch (ch) {
            case 'y':
                // Up to two letters show the year within its century: 2005 is "5" for y and "05"
                // for yy. Longer runs pad the full year to their length.
                if (n <= 2) r += fmt::format("{:0{}}", c.year % 100, n);
                else r += fmt::format("{:0{}}", c.year, n);
                break;
            case 'M':
                if (n <= 2) r += fmt::format("{:0{}}", c.month, n);
                else if (n == 3) r += std::string_view(MonthNames[c.month - 1]).substr(0, 3);
                else r += MonthNames[c.month - 1];
                break;
            case 'd':
                if (n <= 2) r += fmt::format("{:0{}}", c.day, n);
                else if (n == 3) r += std::string_view(DayNames[static_cast<int>(DayOfWeek())]).substr(0, 3);
                else r += DayNames[static_cast<int>(DayOfWeek())];
                break;
            case 'H': r += fmt::format("{:0{}}", Hour(), std::min<size_t>(n, 2)); break;
            // Hours 0 and 12 both read 12, and 13 reads 1.
            case 'h': r += fmt::format("{:0{}}", Hour() % 12 == 0 ? 12 : Hour() % 12, std::min<size_t>(n, 2)); break;
            case 'm': r += fmt::format("{:0{}}", Minute(), std::min<size_t>(n, 2)); break;
            case 's': r += fmt::format("{:0{}}", Second(), std::min<size_t>(n, 2)); break;
            case 't': r += n == 1 ? (Hour() < 12 ? "A" : "P") : (Hour() < 12 ? "AM" : "PM"); break;
            case 'f':
            case 'F': {
                // A tick is the seventh decimal of a second, so there are no further digits to
                // show.
                if (n > 7) return false;
                const std::string f = custom_format::FractionDigits(fraction, n, ch == 'F');
                // "ss.FFF" of a whole second reads "ss", not "ss.".
                if (ch == 'F' && f.empty() && !r.empty() && r.back() == '.') r.pop_back();
                r += f;
                break;
            }
            case '\\':
            case '\'':
            case '"':
                // Sets n to the whole literal's length in place of the run's, so the step below
                // passes the closing quote too.
                if (!custom_format::AppendLiteral(r, format, i, n)) return false;
                break;
            // Writes nothing, but makes a one-letter custom format possible: "%d" has two
            // characters, so it gets past the switch above and gives the day alone.
            case '%': n = 1; break;
            default: r.append(n, ch); break;
        }
        i += n;
    }
    // Assigned only at the end, so a format that fails halfway leaves out untouched.
    out = std::move(r);
    return true;
}

// A bad format is logged and comes back as the result, so the caller gets a text either way.
std::string DateTime::ToString(std::string_view format) const {
    std::string out;
    if (TryFormat(format, out)) return out;
    log::Warningf("Bad date-time format \"{}\"", format);
    return std::string(format);
}

std::string DateTime::ToIso8601() const {
    const Civil c = CivilOf(ticks_);
    // Every field has a fixed width, so these texts sort in time order, and ParseIso8601 reads
    // them back to the same tick.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", c.year, c.month, c.day, Hour(), Minute(), Second(),
                       ticks_ % TimeSpan::TicksPerSecond);
}

std::string DateTime::ToGeneralString() const { return ToString("MM/dd/yyyy HH:mm:ss"); }

namespace {

// Reads exactly n decimal digits at pos.
bool Digits(std::string_view s, size_t& pos, size_t n, int& value) {
    // On failure both pos and value stay as they were. Signs and spaces are not digits and fail.
    if (pos + n > s.size()) return false;
    int v = 0;
    for (size_t k = 0; k < n; ++k) {
        const char c = s[pos + k];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    pos += n;
    value = v;
    return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

// Checks the shape first and leaves field ranges to TicksOf. Seconds and a zone are required; the
// fraction is optional.
std::optional<DateTime> DateTime::ParseIso8601(std::string_view s) {
    size_t p = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    if (!Digits(s, p, 4, y) || !Expect(s, p, '-') || !Digits(s, p, 2, mo) || !Expect(s, p, '-') ||
        !Digits(s, p, 2, d) || !Expect(s, p, 'T') || !Digits(s, p, 2, h) || !Expect(s, p, ':') ||
        !Digits(s, p, 2, mi) || !Expect(s, p, ':') || !Digits(s, p, 2, sec))
        return std::nullopt;
    int64_t fraction = 0;
    if (p < s.size() && s[p] == '.') {
        ++p;
        size_t n = 0;
        while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
            // An eighth digit is refused rather than rounded, since a tick cannot hold it.
            if (++n > 7) return std::nullopt;
            fraction = fraction * 10 + (s[p++] - '0');
        }
        if (n == 0) return std::nullopt;
        // Scales a short fraction to ticks: ".5" is read as 5 and becomes 5,000,000.
        for (; n < 7; ++n) fraction *= 10;
    }
    int64_t offsetTicks = 0;
    if (p < s.size() && s[p] == 'Z') {
        ++p;
    } else if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
        const bool minus = s[p++] == '-';
        int oh = 0, om = 0;
        if (!Digits(s, p, 2, oh) || !Expect(s, p, ':') || !Digits(s, p, 2, om) || oh > 14 || om > 59)
            return std::nullopt;
        offsetTicks = (oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute) * (minus ? -1 : 1);
    } else {
        return std::nullopt;  // a time without a zone is not a UTC time
    }
    if (p != s.size()) return std::nullopt;
    auto base = TicksOf(y, mo, d, h, mi, sec, 0);
    if (!base) return std::nullopt;
    // The offset is how far local time is ahead of UTC, so it is subtracted: 12:00+02:00 is 10:00
    // UTC.
    const int64_t t = *base + fraction - offsetTicks;
    // Valid fields can still leave the calendar here, as 0001-01-01T00:00:00+01:00 does.
    if (t < 0 || t > MaxTicks) return std::nullopt;
    return DateTime(t);
}

std::optional<DateTime> DateTime::ParseExact(std::string_view s, std::string_view format) {
    // Fields the format does not mention keep these values, so a time alone lands on 0001-01-01.
    int y = 1, mo = 1, d = 1, h = 0, mi = 0, sec = 0;
    int64_t fraction = 0;
    size_t p = 0;
    for (size_t i = 0; i < format.size();) {
        const char ch = format[i];
        size_t n = RunLength(format, i);
        int* field = nullptr;
        switch (ch) {
            case 'y': field = &y; break;
            case 'M': field = &mo; break;
            case 'd': field = &d; break;
            case 'H': field = &h; break;
            case 'm': field = &mi; break;
            case 's': field = &sec; break;
            default: break;
        }
        if (field) {
            // Only a four-digit year is read, and month or day names, which TryFormat can write,
            // are refused.
            if ((ch == 'y' && n != 4) || (ch != 'y' && n > 2)) return std::nullopt;
            if (n == 1) {
                // One or two digits.
                if (!Digits(s, p, 1, *field)) return std::nullopt;
                int extra;
                // A second digit is taken whenever there is one, so "dM" reads "123" as day 12,
                // month 3.
                size_t q = p;
                if (Digits(s, q, 1, extra)) {
                    *field = *field * 10 + extra;
                    p = q;
                }
            } else if (!Digits(s, p, n, *field)) {
                return std::nullopt;
            }
        } else if (ch == 'f') {
            if (n > 7) return std::nullopt;
            int v;
            if (!Digits(s, p, n, v)) return std::nullopt;
            fraction = v;
            for (size_t k = n; k < 7; ++k) fraction *= 10;
        } else if (ch == '\\' || ch == '\'' || ch == '"') {
            const auto literal = custom_format::LiteralAt(format, i);
            // p never passes the end of s, as each step checks before it moves, so substr does not
            // throw. A text that ends too early compares unequal.
            if (!literal || s.substr(p, literal->text.size()) != literal->text) return std::nullopt;
            p += literal->text.size();
            n = literal->length;
        } else {
            // Other characters must appear in the text as they are, including h, t, F and %, which
            // TryFormat treats specially. One-letter formats are not expanded either: "d" reads
            // just a day.
            for (size_t k = 0; k < n; ++k)
                if (!Expect(s, p, ch)) return std::nullopt;
        }
        i += n;
    }
    if (p != s.size()) return std::nullopt;
    auto base = TicksOf(y, mo, d, h, mi, sec, 0);
    if (!base) return std::nullopt;
    // The fraction is under a second and base is a whole second within the calendar, so the sum
    // needs no range check.
    return DateTime(*base + fraction);
}

}  // namespace engine
