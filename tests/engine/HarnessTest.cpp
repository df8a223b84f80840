#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "engine/storage/SaveFile.h"
#include "engine/time/Clocks.h"
#include "engine/time/Time.h"
#include "support/Harness.h"

// The harness is what every headless test stands on: a restart keeps the store, the clocks
// move with the frames, and the seed makes a run repeatable.
TEST(Harness, RestartKeepsStoreAndClocksMoveWithFrames) {
    test::Harness h(42);
    auto start = engine::clock::UtcNow();
    h.RunSeconds(2.0);
    EXPECT_NEAR((engine::clock::UtcNow() - start).TotalSeconds(), 2.0, 0.02);
    EXPECT_NEAR(engine::Time::UnscaledTime(), 2.0, 0.02);

    engine::storage::DefaultSaveFile().Save("Coin", 120);
    ASSERT_TRUE(engine::storage::DefaultSaveFile().Sync());
    h.Restart();
    EXPECT_EQ(engine::storage::DefaultSaveFile().Load("Coin", 0), 120);
    EXPECT_EQ(engine::Time::FrameCount(), 0);
}

TEST(Harness, SameSeedSameDraws) {
    auto draws = [](uint64_t seed) {
        test::Harness h(seed);
        std::vector<int> v;
        for (int i = 0; i < 16; ++i) v.push_back(engine::random::Range(0, 1000));
        return v;
    };
    EXPECT_EQ(draws(5), draws(5));
    EXPECT_NE(draws(5), draws(6));
}
