// A new player's first session, played through pointer input only, over seeds and frame rates:
// a fresh install runs the splash and the opening movie, pulls the first sword with the
// pull-sword tutorial, then plays all twenty steps of the first battle's tutorial doing what the
// finger says, and never loses, until the whole HUD is back and the battle runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "BattleTouch.h"
#include "FirstSessionPlay.h"
#include "GameDriver.h"
#include "data/BattleMasters.h"
#include "data/MasterManager.h"
#include "data/SaveDataTeam.h"
#include "data/SaveDataTutorial.h"
#include "progression/EmeraldUtility.h"
#include "sdk/FakeServices.h"
#include "shell/AdManager.h"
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
    // The first wave of the game proper walks the lanes as every wave does.
    ASSERT_TRUE(game.RunUntil([&] { return !play.Presenter()->towerDefenseView->AttackerAgents().empty(); }, 30));
    EXPECT_FALSE(play.Presenter()->towerDefenseView->IsTutorialWave());
}

INSTANTIATE_TEST_SUITE_P(SeedsAndFrameRates, FirstSession,
                         ::testing::Values(Session{1, 144}, Session{2, 144}, Session{3, 144}, Session{1, 60}, Session{2, 60},
                                           Session{3, 60}, Session{6, 60}, Session{1, 20}, Session{2, 20}, Session{3, 20},
                                           Session{6, 20}, Session{2024, 30}),
                         Name);

// ---- a lost fight

enum class DefeatChoice { GoBack, TryAgainWithEmeralds, TryAgainWithVideo };

std::string ChoiceName(const ::testing::TestParamInfo<DefeatChoice>& info) {
    switch (info.param) {
        case DefeatChoice::GoBack: return "GoBack";
        case DefeatChoice::TryAgainWithEmeralds: return "TryAgainWithEmeralds";
        case DefeatChoice::TryAgainWithVideo: return "TryAgainWithVideo";
    }
    return "Unknown";
}

// The record of the tutorial's raider, whose figures its fights use.
Pellmora::StatusPtr TutorialRaiderStatus() {
    auto bosses = Pellmora::MasterManager::Instance().BossMaster();
    if (!bosses) return nullptr;
    for (const auto& b : bosses->BossList())
        if (b && b->id == 500011) return b->status;
    return nullptr;
}

class FirstSessionDefeat : public ::testing::TestWithParam<DefeatChoice> {
protected:
    FirstSessionDefeat() : game(2, 1.f / 60.f), play(game, "defeat_" + ChoiceName({GetParam(), 0}) + "_") {}

    e2e::GameDriver game;
    e2e::FirstSessionPlay play;
};

// The three raiders are made too strong to be stopped for one try, as though the player's
// defence could not hold them; each choice of the defeat dialog then leads into the same fight
// again, which the tutorial's own raiders lose, and the tutorial goes on to its end.
TEST_P(FirstSessionDefeat, EachDefeatChoiceLeadsBackIntoTheTutorialsFight) {
    sdk::FakeServices fakes = sdk::FakeServices::Install();
    ASSERT_NO_FATAL_FAILURE(play.PullTheFirstSword());
    ASSERT_NO_FATAL_FAILURE(play.PlaceTheFirstMinionAndFight());
    Pellmora::StatusPtr raider = TutorialRaiderStatus();
    ASSERT_NE(raider, nullptr);
    const Pellmora::Status own = *raider;
    raider->hp = 100000;
    ASSERT_NO_FATAL_FAILURE(play.LevelUpTheMinion());

    play.AllowDefeat(true);
    ASSERT_TRUE(game.RunUntil([&] { return game.IsTappable("RollBackButton") && game.IsTappable("TryAgainButton"); }, 120))
        << "no defeat; on screen: " << game.VisibleTexts();
    *raider = own;
    game.RunSeconds(1);
    play.Shot("defeat");
    // The dialog is the player's now: the guide, its words and the dimming have stepped aside.
    EXPECT_FALSE(play.TutorialOverlayShows());
    EXPECT_EQ(game.VisibleTexts().find("Stronger already"), std::string::npos) << game.VisibleTexts();
    const int32_t emeralds = Pellmora::EmeraldUtility::Emerald();

    switch (GetParam()) {
        case DefeatChoice::GoBack: {
            ASSERT_NO_FATAL_FAILURE(play.TapWhenReady("RollBackButton"));
            ASSERT_NO_FATAL_FAILURE(play.TapWhenReady("LeftButton"));
            ASSERT_TRUE(game.RunUntil([&] { return play.Presenter()->CurrentStateName() == "relocationState"; }, 10));
            game.RunSeconds(1);
            play.Shot("relocation_after_defeat");
            EXPECT_FALSE(play.TutorialOverlayShows());
            // The places answer: the minion is taken off place 4 and put on place 5, and back.
            for (auto [from, place] : {std::pair{4, 5}, std::pair{5, 4}}) {
                ASSERT_NO_FATAL_FAILURE(play.TapWhenReady(fmt::format("RelocationMode/TargetButtons/TargetButton_{}/RemoveButton", from)));
                ASSERT_TRUE(game.RunUntil([&] { return Pellmora::SaveData::Team::PlaceMinionList()[from] == nullptr; }, 3));
                ASSERT_TRUE(e2e::TapDefenderPlace(game, place)) << game.LastProblem();
                ASSERT_TRUE(game.RunUntil([&] { return e2e::MinionPanelCells(game).size() == 1; }, 3))
                    << "place " << place << " did not answer; on screen: " << game.VisibleTexts();
                game.Step(2);
                ASSERT_TRUE(e2e::TapMinionPanelCell(game, 0)) << game.LastProblem();
                ASSERT_TRUE(game.RunUntil([&] { return Pellmora::SaveData::Team::PlaceMinionList()[place] != nullptr; }, 3))
                    << "the minion did not go on place " << place;
            }
            ASSERT_NO_FATAL_FAILURE(play.TapWhenReady("RelocationMode/OkButton"));
            EXPECT_EQ(Pellmora::EmeraldUtility::Emerald(), emeralds);
            break;
        }
        case DefeatChoice::TryAgainWithEmeralds:
            ASSERT_NO_FATAL_FAILURE(play.TapWhenReady("TryAgainButton"));
            ASSERT_NO_FATAL_FAILURE(play.TapWhenReady("EmeraldButton"));
            EXPECT_EQ(Pellmora::EmeraldUtility::Emerald(), emeralds - 10);
            break;
        case DefeatChoice::TryAgainWithVideo: {
            ASSERT_NO_FATAL_FAILURE(play.TapWhenReady("TryAgainButton"));
            const std::string unit = Pellmora::AdManager::RewardedAdUnitId();
            fakes.ads->SetReady(unit, true);
            ASSERT_NO_FATAL_FAILURE(play.TapWhenReady("RewardButton"));
            game.Step();
            fakes.ads->FireReward(unit);
            fakes.ads->FireHidden(unit);
            EXPECT_EQ(Pellmora::EmeraldUtility::Emerald(), emeralds);
            break;
        }
    }

    // The same fight again, the step's words back over it.
    play.AllowDefeat(false);
    ASSERT_TRUE(game.RunUntil([&] { return play.Presenter()->towerDefenseView->AttackerAgents().size() == 3; }, 30));
    EXPECT_TRUE(Pellmora::SaveData::Tutorial::IsNext(TutorialId::TdWorldLetsDefeat3Enemies));
    EXPECT_TRUE(play.TutorialOverlayShows());
    ASSERT_NO_FATAL_FAILURE(play.FightTheThreeRaiders());
    // The shop's words hold whatever the retry cost: the summon comes all the same.
    ASSERT_NO_FATAL_FAILURE(play.SummonAndPlaceTheSecondMinion());
    EXPECT_TRUE(Pellmora::SaveData::Tutorial::IsNext(TutorialId::None));
}

INSTANTIATE_TEST_SUITE_P(Choices, FirstSessionDefeat,
                         ::testing::Values(DefeatChoice::GoBack, DefeatChoice::TryAgainWithEmeralds, DefeatChoice::TryAgainWithVideo),
                         ChoiceName);

}  // namespace
