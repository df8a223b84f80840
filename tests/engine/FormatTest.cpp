/*
 * Checks number, date and span formatting by comparing whole output strings. Format fills numbered
 * items in a pattern, while ToString formats one span with a pattern of its own. A pattern that
 * cannot be applied is returned unchanged instead of giving partial text, and the log gets a
 * warning.
 */
#include "engine/format/Format.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"

namespace engine::format {
namespace {

TEST(FormatTest, CompositeFormats) {
    struct Case {
        std::string expected, actual;
    };
    // D pads the digits only, so -5 with D3 is -005 and 1234 is not cut. X shows -1 as its 32-bit
    // pattern. In custom patterns 0 forces a digit and # drops an absent one, so 0.5 gives .5; %
    // multiplies by 100, and a second section after the semicolon formats negatives without adding
    // a minus.
    const Case cases[] = {
        {"ZoneBG/ZoneBG_001", Format("ZoneBG/ZoneBG_{0:D3}", 1)},
        {"MiniMap/MiniMap_1234", Format("MiniMap/MiniMap_{0:D3}", 1234)},
        {"\t\t[Lv007] Atk:15", Format("\t\t[Lv{0:D03}] Atk:{1}", 7, 15)},
        {"Hp: 120, Atk: 15", Format("{0}: {1}, {2}: {3}", "Hp", 120, "Atk", 15)},
        {"OwnId: , ID: 18446744073709551615, Lv: -2", Format("OwnId: {0}, ID: {1}, Lv: {2}", std::string(), UINT64_MAX, -2)},
        {"2:05:09", Format("{0}:{1:00}:{2:00}", 2, 5, 9)},
        {"b a b", Format("{1} {0} {1}", "a", "b")},
        {"{0} }", Format("{{0}} }}")},
        {"[   42][42   ]", Format("[{0,5}][{0,-5}]", 42)},
        {"-005", Format("{0:D3}", -5)},
        {"1,234,567", Format("{0:N0}", 1234567)},
        {"1,234.50", Format("{0:N}", 1234.5)},
        {"-0.5", Format("{0:F1}", -0.46)},
        {"3.0", Format("{0:F1}", 3)},
        {"ff FFFFFFFF", Format("{0:x} {1:X}", 255, -1)},
        {"True", Format("{0}", true)},
        {"0.1 2.5", Format("{0} {1}", 0.1f, 2.5)},
        {"12.5%", Format("{0:0.#%}", 0.125)},
        {"05.50", Format("{0:00.00}", 5.5)},
        {"1,000.0", Format("{0:#,##0.0#}", 1000)},
        {".5", Format("{0:#.##}", 0.5)},
        {"(3)", Format("{0:0;(0)}", -3)},
        {"12.50", Format("{0:.00}", 12.5)},
        {"x=y", Format("{0}={1}", 'x', "y")},
        {"2026122716", Format("{0:yyyyMMddHH}", DateTime(2026, 12, 27, 16, 6, 51))},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(FormatTest, TimeSpanFormats) {
    const TimeSpan span(0, 2, 5, 9, 250);
    EXPECT_EQ(ToString(span, "hh\\:mm\\:ss"), "02:05:09");
    EXPECT_EQ(ToString(TimeSpan(12, 0, 0), "hh\\:mm\\:ss"), "12:00:00");
    // mm shows the minutes part, not the total, so the 7 hours of 7:03:04 have to come from
    // argument 0.
    EXPECT_EQ(Format("{0}:{1:mm\\:ss}", 7, TimeSpan(7, 3, 4)), "7:03:04");
    EXPECT_EQ(ToString(span, "c"), "02:05:09.2500000");
    EXPECT_EQ(ToString(span, "h'h 'm'm'"), "2h 5m");
    EXPECT_EQ(ToString(span, "ss\\.ff"), "09.25");
    // ff keeps two digits of .250, while FFF allows three but drops the trailing zero, so both
    // print 25.
    EXPECT_EQ(ToString(span, "ss\\.FFF"), "09.25");
    EXPECT_EQ(ToString(TimeSpan(1, 2, 0, 0, 0)), "1.02:00:00");
    // A span format shows the parts without a sign.
    EXPECT_EQ(ToString(-TimeSpan(0, 1, 2), "mm\\:ss"), "01:02");
    EXPECT_EQ(ToString(-TimeSpan(0, 1, 2)), "-00:01:02");
}

TEST(FormatTest, BadFormatsLogAndKeepTheText) {
    const std::string bad[] = {
        Format("{0:D3}", 1.5),       // D is for integers
        Format("{1}", 1),            // no such argument
        Format("{0", 1),             // unclosed item
        Format("a } b", 1),          // lone closing brace
        Format("{x}", 1),            // not an index
        Format("{0:Q}", 1),          // unknown standard format
        Format("{0:hhh}", TimeSpan()),
        Format("{0:hh:mmz}", TimeSpan()),
        Format("{0:D1000}", 1),
    };
    const std::string patterns[] = {"{0:D3}", "{1}", "{0", "a } b", "{x}", "{0:Q}", "{0:hhh}", "{0:hh:mmz}", "{0:D1000}"};
    // The bad array was filled before this capture began, so the warning looked for below can come
    // only from the direct ToString call.
    log::Capture capture;
    for (size_t i = 0; i < std::size(bad); ++i) EXPECT_EQ(bad[i], patterns[i]);
    EXPECT_EQ(ToString(TimeSpan(), "hhh"), "hhh");
    EXPECT_TRUE(capture.Contains("hhh", log::Level::Warning));
}

}  // namespace
}  // namespace engine::format
