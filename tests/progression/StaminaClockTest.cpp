// Stamina read on a clock that moves between two reads, as the device's clock does: a save that
// never spent any is full, not one short with a next point due in no time.
#include <gtest/gtest.h>

#include <memory>

#include "ProgressionFixture.h"
#include "progression/StaminaUtility.h"

namespace {

using namespace Pellmora;

// A wall clock a hundred ticks further on at every reading.
class RunningClock final : public engine::clock::IUtcClock {
public:
    engine::DateTime Now() const override {
        now_ += engine::TimeSpan(100);
        return now_;
    }

private:
    mutable engine::DateTime now_{2026, 3, 1};
};

using StaminaClockTest = progressiontest::ProgressionTest;

TEST_F(StaminaClockTest, ASaveThatNeverSpentStaminaIsFullOnARunningClock) {
    engine::clock::ScopedUtcClock clock(std::make_shared<RunningClock>());
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(StaminaUtility::Stamina(), StaminaUtility::StaminaMax);
        EXPECT_TRUE(StaminaUtility::IsFull());
        EXPECT_EQ(StaminaUtility::NextRecoveryTime(), engine::TimeSpan::Zero());
    }
    // Spent, it counts down from a whole point's time, not from nothing.
    ASSERT_TRUE(StaminaUtility::Consume());
    EXPECT_EQ(StaminaUtility::Stamina(), StaminaUtility::StaminaMax - StaminaUtility::ActionStamina);
    EXPECT_GT(StaminaUtility::NextRecoveryTime(), engine::TimeSpan(0, 9, 59));
}

}  // namespace
