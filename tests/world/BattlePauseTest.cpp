// The battle goes on only when every reason to stand still has ended.
#include <gtest/gtest.h>

#include <vector>

#include "world/towerdefense/presentation/BattlePause.h"

namespace {

using Pellmora::World::TowerDefense::Presentation::BattlePause;
using Pellmora::World::TowerDefense::Presentation::PauseReason;

TEST(BattlePauseTest, ResumesWhenTheLastReasonEndsAndToldOnlyOnChanges) {
    BattlePause pause;
    std::vector<bool> told;
    pause.onChange = [&](bool paused) { told.push_back(paused); };
    pause.Hold(PauseReason::Dialog);
    pause.Hold(PauseReason::Dialog);
    pause.Set(PauseReason::Screen, true);
    pause.Release(PauseReason::Dialog);
    pause.Release(PauseReason::Dialog);
    EXPECT_TRUE(pause.IsPaused()) << pause.ToString();
    pause.Set(PauseReason::Screen, true);  // set twice, still one reason
    pause.Set(PauseReason::Screen, false);
    EXPECT_FALSE(pause.IsPaused());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    // A release nobody held does not eat a later hold.
    pause.Release(PauseReason::Dialog);
    pause.Hold(PauseReason::Dialog);
    EXPECT_TRUE(pause.IsPaused());
    EXPECT_EQ(pause.ToString(), "Dialog 1");
}

}  // namespace
