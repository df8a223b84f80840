// A new player's first session, played through pointer input only, over seeds and frame rates:
// a fresh install runs the splash and the opening movie, pulls the first sword with the
// pull-sword tutorial, then plays all twenty steps of the first battle's tutorial doing what the
// finger says, and never loses, until the whole HUD is back and the battle runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "FirstSessionPlay.h"
#include "GameDriver.h"
#include "data/SaveDataTutorial.h"
#include "sdk/FakeServices.h"
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

namespace {

using Pellmora::TutorialId;

struct Session {
    uint64_t seed;
    int framesPerSecond;
};

std::string Name(const ::testing::TestParamInfo<Session>& info) {
    return fmt::format("Seed{}At{}Fps", info.param.seed, info.param.framesPerSecond);
}

class FirstSession : public ::testing::TestWithParam<Session> {
protected:
    FirstSession()
        : game(GetParam().seed, 1.f / static_cast<float>(GetParam().framesPerSecond)),
          play(game, fmt::format("seed{}_{}fps_", GetParam().seed, GetParam().framesPerSecond)) {}

    e2e::GameDriver game;
    e2e::FirstSessionPlay play;
};

TEST_P(FirstSession, ANewPlayerWinsTheFirstBattlesTutorialByDoingWhatTheFingerSays) {
    sdk::FakeServices fakes = sdk::FakeServices::Install();
    ASSERT_NO_FATAL_FAILURE(play.PullTheFirstSword());
    ASSERT_NO_FATAL_FAILURE(play.PlaceTheFirstMinionAndFight());
    ASSERT_NO_FATAL_FAILURE(play.LevelUpTheMinion());
    ASSERT_NO_FATAL_FAILURE(play.FightTheThreeRaiders());
    ASSERT_NO_FATAL_FAILURE(play.SummonAndPlaceTheSecondMinion());
    EXPECT_FALSE(play.SawDefeat());

    // The tutorial is over: the whole HUD, and the battle runs.
    for (const char* control : {"ShopButton", "TeamButton", "EditModeButton"})
        EXPECT_TRUE(game.RunUntil([&] { return game.IsTappable(control); }, 3)) << control;
    EXPECT_FALSE(play.Presenter()->towerDefenseView->IsPause()) << play.Presenter()->Pause().ToString();
    EXPECT_EQ(play.Presenter()->towerDefenseView->DefenderAgents().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(SeedsAndFrameRates, FirstSession,
                         ::testing::Values(Session{1, 144}, Session{2, 144}, Session{3, 144}, Session{1, 60}, Session{2, 60},
                                           Session{3, 60}, Session{6, 60}, Session{1, 20}, Session{2, 20}, Session{3, 20},
                                           Session{6, 20}, Session{2024, 30}),
                         Name);

}  // namespace
// SWEEP (temporary)
namespace {
std::vector<Session> Sweep() {
    std::vector<Session> out;
    for (uint64_t s = 1; s <= 30; ++s)
        for (int f : {144, 60, 30, 20, 15}) out.push_back({s, f});
    return out;
}
INSTANTIATE_TEST_SUITE_P(Sweep, FirstSession, ::testing::ValuesIn(Sweep()), Name);
}
