/*
 * Checks when posted callbacks run: on a later frame, after a scaled or real delay, and despite a
 * neighbour that throws. Nothing runs until the harness steps.
 */
#include "sdk/Dispatcher.h"

#include <gtest/gtest.h>

#include "support/Harness.h"

namespace {

TEST(DispatcherTest, CallbacksComeOnALaterFrameNeverInsideTheCall) {
    test::Harness h;
    int ran = 0;
    sdk::Post([&] {
        ++ran;
        sdk::Post([&] { ran += 10; });  // posted while running: waits for the next frame
    });
    EXPECT_EQ(ran, 0);
    h.Step();
    // The inner callback was queued during this frame, so it adds its 10 one step later: 1, then
    // 11.
    EXPECT_EQ(ran, 1);
    h.Step();
    EXPECT_EQ(ran, 11);
}

TEST(DispatcherTest, ScaledDelaysStandStillAtTimeScaleZeroRealOnesDoNot) {
    test::Harness h;
    bool scaled = false, real = false;
    sdk::PostAfter(0.5f, sdk::DelayClock::Scaled, [&] { scaled = true; });
    sdk::PostAfter(0.5f, sdk::DelayClock::Real, [&] { real = true; });
    h.Engine().Time().timeScale = 0;
    h.RunSeconds(1);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    h.Engine().Time().timeScale = 1;
    // The second spent at scale zero counted for nothing: 0.4 is still short of 0.5, and 0.55 is
    // past it.
    h.RunSeconds(0.4);
    EXPECT_FALSE(scaled);
    h.RunSeconds(0.15);
    EXPECT_TRUE(scaled);
}

TEST(DispatcherTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    test::Harness h;
    bool second = false;
    sdk::Post([] { throw std::runtime_error("boom"); });
    sdk::Post([&] { second = true; });
    h.Step();
    EXPECT_TRUE(second);
    EXPECT_TRUE(h.Logs().Contains("boom", engine::log::Level::Error));
}

}  // namespace
