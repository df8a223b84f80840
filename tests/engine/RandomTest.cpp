/*
 * Holds the random generator to its contract: a seed fixes the sequence, integer ranges leave out
 * their upper bound, and empty or reversed ranges still give a defined result. The global
 * generator and the entropy source keep state between calls, so the tests that compare their
 * values seed them and then draw in the same order twice.
 */
#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "engine/random/Entropy.h"

namespace engine {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
    // The third seed is one off from the others, so a generator that ignored its seed would fail
    // here.
    Random a(12345), b(12345), c(12346);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint64_t x = a.NextU64();
        EXPECT_EQ(x, b.NextU64());
        differs |= x != c.NextU64();
    }
    EXPECT_TRUE(differs);
    // Pinned values: a change of algorithm or mapping would silently change every replay.
    Random pinned(42);
    EXPECT_EQ(pinned.NextU64(), 0x15780b2e0c2ec716ull);
    Random ranges(7);
    int32_t first[5];
    for (int32_t& v : first) v = ranges.Range(0, 100);
    Random again(7);
    for (int32_t v : first) EXPECT_EQ(v, again.Range(0, 100));
}

TEST(RandomTest, RangesStayInBounds) {
    Random r(1);
    std::set<int32_t> seen;
    for (int i = 0; i < 20000; ++i) {
        // The upper bound is left out: -3 to 4 gives -3 through 3, the seven values counted below.
        const int32_t v = r.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
        const float f = r.Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        // The float range and Value may reach their upper bound; the integer range and NextDouble
        // may not.
        ASSERT_LE(f, 2.5f);
        const float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        const double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_EQ(seen.size(), 7u);  // every value is reachable
    // A range with no room in it, empty or reversed, returns its first argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
    // This span is 2^32 - 1, more than int32_t holds, so the width cannot be computed in signed 32
    // bits.
    const int32_t wide = r.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
    EXPECT_EQ(r.Below(0), 0u);
    EXPECT_EQ(r.Below(1), 0u);
}

TEST(RandomTest, GlobalGeneratorIsSeedable) {
    random::InitState(99);
    const int32_t a = random::Range(0, 1'000'000);
    const float b = random::Value();
    random::InitState(99);
    EXPECT_EQ(random::Range(0, 1'000'000), a);
    EXPECT_EQ(random::Value(), b);
}

// Lower-case hex digits in the version-4 form, the variant digit 8, 9, a or b.
bool IsGuidV4(const std::string& g) {
    const std::string form = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    if (g.size() != form.size()) return false;
    for (size_t i = 0; i < form.size(); ++i) {
        const char c = g[i];
        // Dashes and the 4 must match the form exactly; x and y stand for sets of digits and
        // replace this result.
        bool fits = c == form[i];
        if (form[i] == 'x') fits = std::string_view("0123456789abcdef").find(c) != std::string_view::npos;
        if (form[i] == 'y') fits = std::string_view("89ab").find(c) != std::string_view::npos;
        if (!fits) return false;
    }
    return true;
}

TEST(RandomTest, GuidForm) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string g = random::NewGuid();
        ASSERT_TRUE(IsGuidV4(g)) << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(RandomTest, EntropyCanBeMadeDeterministic) {
    unsigned char buf[32] = {};
    EXPECT_TRUE(random::ReadOsRandom(buf, sizeof buf));
    random::SetEntropySeed(5);
    const std::string g1 = random::NewGuid();
    const uint32_t s1 = random::EntropyU32();
    random::SetEntropySeed(5);
    EXPECT_EQ(random::NewGuid(), g1);
    EXPECT_EQ(random::EntropyU32(), s1);
    random::SetEntropySeed(std::nullopt);
    EXPECT_NE(random::NewGuid(), random::NewGuid());
}

}  // namespace
}  // namespace engine
