// The quest mode played as a player would, through its buttons: the free march until the first
// press, one paid step per tap, auto action from a held press until the stamina runs out, and
// the stop button. Also the developers' command line that opens it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "GameDriver.h"
#include "data/LvEntity.h"
#include "data/SaveData.h"
#include "engine/log/Log.h"
#include "progression/StaminaUtility.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"
#include "world/quest/QuestManager.h"
#include "world/quest/QuestModeScene.h"

namespace {

namespace StaminaUtility = Pellmora::StaminaUtility;
using Pellmora::SaveData::LvEntity;

class QuestModeTest : public ::testing::Test {
protected:
    // Opens the quest mode over a save with three minions placed.
    void Open() {
        game.Boot("QuestMode");
        const uint64_t minions[] = {200001, 200004, 200009};
        for (int i = 0; i < 3; ++i) {
            auto m = std::make_shared<LvEntity>("quest-" + std::to_string(i), minions[i], 1, 2);
            Pellmora::SaveData::Team::AddPossessionMinion(m);
            Pellmora::SaveData::Team::SetPlaceMinion(i, m);
        }
        game.Relaunch("QuestMode");
        game.Step(2);
    }
    Pellmora::World::QuestManager* Manager() { return game.FindComponent<Pellmora::World::QuestManager>("QuestMode"); }
    // How many log lines hold the text.
    int Count(const std::string& text) {
        int n = 0;
        for (const auto& e : game.Harness().Logs().Entries()) n += e.text.find(text) != std::string::npos;
        return n;
    }
    void Shoot(const std::string& name) {
        if (const char* dir = std::getenv("PELLMORA_QUEST_SHOTS")) {
            EXPECT_TRUE(game.Screenshot(std::string(dir) + "/" + name + ".png"));
        }
    }

    e2e::GameDriver game{21};
};

TEST_F(QuestModeTest, MarchesForFreeThenPaysEachStepAndRunsOnAutoUntilTheStaminaIsGone) {
    Open();
    ASSERT_NE(Manager(), nullptr);
    EXPECT_NE(game.VisibleTexts().find("ZONE 1-1"), std::string::npos) << game.VisibleTexts();
    EXPECT_EQ(game.TextOf("StaminaText"), "30/30");
    // The mini-map: the first stage lit, the others ahead.
    EXPECT_NE(game.Find("MiniMapView/MiniMap_001"), nullptr);
    EXPECT_EQ(game.TextOf("MiniMap_001/1/Point/ZoneStageLabel"), "1-1");
    EXPECT_NE(game.Find("MiniMap_001/1/Point/Active"), nullptr);
    EXPECT_EQ(game.Find("MiniMap_001/2/Point/Active"), nullptr);

    // Nobody has pressed anything: the party marches against the zone's foes for nothing.
    game.RunSeconds(10);
    Shoot("quest_march");
    EXPECT_GE(Count("Quest mode: enemy event (march)"), 2);
    EXPECT_EQ(Count("Action!"), 0);
    EXPECT_EQ(StaminaUtility::Stamina(), 30);

    // A tap is one paid step.
    ASSERT_TRUE(game.Tap("ActionButton")) << game.LastProblem();
    game.Step();
    EXPECT_EQ(Count("Action!"), 1);
    EXPECT_EQ(StaminaUtility::Stamina(), 28);
    ASSERT_TRUE(game.RunUntil([&] { return !Manager()->IsPlaying(); }, 10));
    game.RunSeconds(0.5);
    Shoot("quest_strike");
    EXPECT_EQ(game.TextOf("StaminaText"), "28/30");
    EXPECT_EQ(Count("Action!"), 1);

    // Held for a second, the button turns auto action on: the stop button shows, and steps
    // follow each other until the stamina runs out.
    ASSERT_TRUE(game.Hold("ActionButton", 1.2)) << game.LastProblem();
    EXPECT_TRUE(game.IsTappable("StopButton")) << game.VisibleTexts();
    EXPECT_EQ(game.Find("ActionButton"), nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return Count("not enough stamina") > 0; }, 120)) << game.VisibleTexts();
    EXPECT_EQ(Count("Action!"), 15);
    EXPECT_LT(StaminaUtility::Stamina(), 2);
    EXPECT_NE(game.VisibleTexts().find("You don't have enough stamina"), std::string::npos) << game.VisibleTexts();
    Shoot("quest_out_of_stamina");
    EXPECT_TRUE(game.IsTappable("ActionButton"));
    EXPECT_EQ(game.Harness().Logs().Count(engine::log::Level::Error), 0);
}

TEST_F(QuestModeTest, StopEndsAutoActionAfterTheStepUnderWay) {
    Open();
    ASSERT_TRUE(game.Hold("ActionButton", 1.2)) << game.LastProblem();
    ASSERT_TRUE(game.Tap("StopButton")) << game.LastProblem();
    EXPECT_TRUE(game.IsTappable("ActionButton"));
    ASSERT_TRUE(game.RunUntil([&] { return !Manager()->IsPlaying(); }, 10));
    game.RunSeconds(6);
    EXPECT_EQ(Count("Action!"), 1);
    EXPECT_EQ(StaminaUtility::Stamina(), 28);
}

TEST(QuestModeCommandLine, RunsHeadlessWithItsEventsInTheLogAndNoError) {
    test::TempDir dir;
    test::GameRun r = test::RunGame("--headless --scene QuestMode --frames 3000 --seed 5 --data-dir " + dir.Path());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Quest mode: zone 1 stage 1"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Quest mode: enemy event (march)"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

}  // namespace
