/*
 * Checks the engine's UTC date, span and clock types against fixed values, from the calendar's
 * first tick to its last. Bad input has two outcomes here: TryCreate and the parsers return an
 * empty result, while the constructor, date arithmetic past the calendar and a broken pattern fall
 * back to a value and log. log::Capture counts those messages, so it is created just before the
 * calls that should log. The last test swaps both clocks for fakes inside a scope.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/time/Clocks.h"

namespace engine {
namespace {

TEST(DateTimeTest, CalendarFieldsRoundTrip) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
        DayOfWeek dow;
    };
    // The rows are both ends of the calendar, the Unix epoch, a leap day in a century year and
    // times with and without milliseconds. The weekday is not passed to the constructor, so it
    // must be derived from the date.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday},
        {1970, 1, 1, 0, 0, 0, 0, DayOfWeek::Thursday},
        {2000, 2, 29, 12, 30, 45, 123, DayOfWeek::Tuesday},
        {2026, 12, 27, 16, 6, 51, 0, DayOfWeek::Sunday},
        {2027, 1, 2, 23, 59, 59, 999, DayOfWeek::Saturday},
        {9999, 12, 31, 23, 59, 59, 999, DayOfWeek::Friday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d);
        DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.Millisecond(), c.ms);
        EXPECT_EQ(t.DayOfWeek(), c.dow);
        EXPECT_EQ(t.Date(), DateTime(c.y, c.mo, c.d));
    }
    EXPECT_EQ(DateTime().Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1), DateTime::UnixEpoch());
    // A tick is 100 ns, so a millisecond holds 10,000 of them, and .999 plus 9,999 ticks is the
    // last instant the type can hold.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999), DateTime::MaxValue());
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
}

TEST(DateTimeTest, InvalidComponentsAreRejected) {
    EXPECT_FALSE(DateTime::TryCreate(2026, 2, 29));
    EXPECT_FALSE(DateTime::TryCreate(1900, 2, 29));
    EXPECT_TRUE(DateTime::TryCreate(2000, 2, 29));
    EXPECT_FALSE(DateTime::TryCreate(2026, 13, 1));
    EXPECT_FALSE(DateTime::TryCreate(0, 1, 1));
    EXPECT_FALSE(DateTime::TryCreate(2026, 1, 1, 24));
    log::Capture capture;
    // The constructor has no empty result to return, so 31 April becomes the default date, tick 0,
    // and logs one error.
    EXPECT_EQ(DateTime(2026, 4, 31), DateTime());
    EXPECT_EQ(capture.Count(log::Level::Error), 1);
}

TEST(DateTimeTest, ArithmeticAndSpans) {
    const DateTime t(2026, 12, 31, 22, 0, 0);
    EXPECT_EQ(t.AddHours(3), DateTime(2027, 1, 1, 1, 0, 0));
    EXPECT_EQ(t.AddMinutes(-90), DateTime(2026, 12, 31, 20, 30, 0));
    EXPECT_EQ(t.AddDays(1.5), DateTime(2027, 1, 2, 10, 0, 0));
    EXPECT_EQ(t.AddSeconds(0.25).Millisecond(), 250);
    // A day missing from the target month becomes that month's last: 31 January plus a month is 29
    // February in leap year 2024, and 29 February plus a year is the 28th.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));

    const TimeSpan span = DateTime(2026, 12, 28, 1, 2, 3) - DateTime(2026, 12, 27, 0, 0, 0);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 1);
    EXPECT_EQ(span.Minutes(), 2);
    EXPECT_EQ(span.Seconds(), 3);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 1440 + 62 + 0.05);
    EXPECT_DOUBLE_EQ(TimeSpan(3, 0, 0).TotalHours(), 3.0);
    EXPECT_EQ(TimeSpan::FromSeconds(90.7).Ticks(), 907'000'000);
    EXPECT_EQ(-TimeSpan(0, 1, 30), TimeSpan::FromMinutes(-1.5));
    // A negative span's parts carry its sign.
    const TimeSpan back = DateTime(2026, 1, 1) - DateTime(2026, 1, 1, 2, 30, 15);
    // The span is -2:30:15, and its parts are cut toward zero: the hours are -2, not -3 with
    // minutes counted back up.
    EXPECT_EQ(back.Hours(), -2);
    EXPECT_EQ(back.Minutes(), -30);
    EXPECT_LT(back, TimeSpan::Zero());

    // Leaving the calendar clamps with a warning instead of wrapping.
    log::Capture capture;
    EXPECT_EQ(DateTime().AddDays(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddTicks(1), DateTime::MaxValue());
    EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan(1), TimeSpan::MaxValue());
    // 1e300 days is far past the 64-bit tick range, so the double has to be limited before it
    // becomes an integer; casting it as it is would be undefined behaviour.
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
    // Four results are clamped above but two warnings are expected, so not every clamp logs.
    EXPECT_EQ(capture.Count(log::Level::Warning), 2);
}

TEST(DateTimeTest, UnixTime) {
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(1'798'387'611), DateTime(2026, 12, 27, 16, 6, 51));
    EXPECT_EQ(DateTime(2026, 12, 27, 16, 6, 51).ToUnixTimeSeconds(), 1'798'387'611);
    // Half a second before the epoch is second -1: the division rounds down, where cutting toward
    // zero would give 0.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixTimeSeconds(), -1);
}

TEST(DateTimeTest, Formats) {
    const DateTime t(2026, 12, 27, 16, 6, 51, 42);
    EXPECT_EQ(t.ToString("yyyyMMddHH"), "2026122716");
    EXPECT_EQ(DateTime(7, 3, 4, 5, 0, 0).ToString("yyyyMMddHH"), "0007030405");
    EXPECT_EQ(t.ToString("yyyyMMdd'T'HHmmss'Z'"), "20261227T160651Z");
    EXPECT_EQ(t.ToString("ddd, dd MMM yyyy"), "Sun, 27 Dec 2026");
    EXPECT_EQ(t.ToString("HH:mm:ss.fff"), "16:06:51.042");
    EXPECT_EQ(t.ToIso8601(), "2026-12-27T16:06:51.0420000Z");
    EXPECT_EQ(DateTime().ToIso8601(), "0001-01-01T00:00:00.0000000Z");
    EXPECT_EQ(t.ToGeneralString(), "12/27/2026 16:06:51");
    log::Capture capture;
    EXPECT_EQ(t.ToString("yyyy'MM"), "yyyy'MM");  // unterminated quote
    EXPECT_EQ(capture.Count(log::Level::Warning), 1);
}

TEST(DateTimeTest, Iso8601ParsesWhatItWrites) {
    for (DateTime t : {DateTime(), DateTime(2026, 12, 27, 16, 6, 51), DateTime::MaxValue(),
                       DateTime(2000, 2, 29).AddTicks(1234567)}) {
        auto parsed = DateTime::ParseIso8601(t.ToIso8601());
        ASSERT_TRUE(parsed) << t.ToIso8601();
        EXPECT_EQ(*parsed, t);
    }
    EXPECT_EQ(DateTime::ParseIso8601("2026-12-27T16:06:51Z"), DateTime(2026, 12, 27, 16, 6, 51));
    // The offset is subtracted to reach UTC: 18:06:51 at +02:00 is 16:06:51, and the single digit
    // .5 means 500 ms, not 5.
    EXPECT_EQ(DateTime::ParseIso8601("2026-12-27T18:06:51.5+02:00"), DateTime(2026, 12, 27, 16, 6, 51, 500));
    auto general = DateTime::ParseGeneral("12/27/2026 16:06:51");
    ASSERT_TRUE(general);
    EXPECT_EQ(*general, DateTime(2026, 12, 27, 16, 6, 51));
}

TEST(DateTimeTest, Iso8601RejectsBadText) {
    const char* bad[] = {
        "",
        "2026-12-27",
        "2026-12-27T16:06:51",           // no zone: not known to be UTC
        "2026-12-27 16:06:51Z",          // space for T
        "2026-13-01T00:00:00Z",          // month 13
        "2026-02-30T00:00:00Z",          // 30 February
        "2026-12-27T24:00:00Z",          // hour 24
        "2026-12-27T16:06:51.Z",         // empty fraction
        "2026-12-27T16:06:51.12345678Z", // eight fraction digits
        "2026-12-27T16:06:51Zjunk",
        "20261227T160651Z",
        "0001-01-01T00:00:00+01:00",     // before the first day
        "+2026-12-27T16:06:51Z",
        "2026-1a-27T16:06:51Z",
    };
    for (const char* text : bad) EXPECT_FALSE(DateTime::ParseIso8601(text)) << text;
    // The general form puts the month first, so 27 is out of range; the next line shows that the
    // seconds are required.
    EXPECT_FALSE(DateTime::ParseGeneral("27/12/2026 16:06:51"));
    EXPECT_FALSE(DateTime::ParseGeneral("12/27/2026 16:06"));
}

TEST(ClocksTest, FakesReplaceTheSystemClocksForAScope) {
    const DateTime before = clock::UtcNow();
    // The test keeps shared pointers to the fakes so that it can move them while the scopes have
    // them installed.
    auto fake = std::make_shared<clock::FakeUtcClock>(DateTime(2026, 12, 27, 8, 59, 0));
    auto mono = std::make_shared<clock::FakeMonotonicClock>(10.0);
    {
        clock::ScopedUtcClock scope(fake);
        clock::ScopedMonotonicClock monoScope(mono);
        EXPECT_EQ(clock::UtcNow(), DateTime(2026, 12, 27, 8, 59, 0));
        fake->Advance(TimeSpan(0, 1, 0));
        EXPECT_EQ(clock::UtcNow().Hour(), 9);
        mono->Advance(0.5);
        // Moving the monotonic clock back has no effect: 10 + 0.5 stays 10.5 after the -3.
        mono->Advance(-3);
        EXPECT_DOUBLE_EQ(clock::MonotonicSeconds(), 10.5);
    }
    // Back on the system clocks.
    EXPECT_GE(clock::UtcNow(), before);
    EXPECT_GT(clock::UtcNow().Year(), 2000);
    const double a = clock::MonotonicSeconds();
    EXPECT_GE(clock::MonotonicSeconds(), a);
}

}  // namespace
}  // namespace engine
