// The battle test bed run as a developer would: attackers stream down the lanes and come back
// to their pools, the scouts go round, the duel plays its script, Q strikes every attacker and
// a held pointer sends the hero across the ground. Also its command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GameDriver.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"
#include "world/towerdefense/presentation/testbed/AgentTestController.h"
#include "world/towerdefense/presentation/testbed/TestController.h"

namespace {

namespace P = Pellmora::World::TowerDefense::Presentation;

TEST(BattleTestBed, RunsItsStreamScoutsAndDuelAndAnswersTheKeysAndThePointer) {
    e2e::GameDriver game(31);
    game.Boot("BattleTestBed");
    auto* stream = game.FindComponent<P::TestController>("TestController");
    auto* duel = game.FindComponent<P::AgentTestController>("AgentTestController");
    ASSERT_NE(stream, nullptr);
    ASSERT_NE(duel, nullptr);
    game.RunSeconds(20);
    EXPECT_GE(stream->SpawnedIds().size(), 10u);
    EXPECT_GT(stream->ReachedGoalCount() + stream->DefeatedCount(), 0);
    EXPECT_EQ(duel->CurrentStage(), P::AgentTestController::Stage::Rematch);
    auto& logs = game.Harness().Logs();
    EXPECT_TRUE(logs.Contains("AgentTestController: blow 2 lands"));
    EXPECT_TRUE(logs.Contains("new attackerAgent = "));
    EXPECT_TRUE(logs.Contains("TestAgent: back to its respawn point"));
    EXPECT_NE(game.TextOf("StreamText").find("Sent "), std::string::npos) << game.VisibleTexts();

    engine::Input::FeedKeyDown(engine::KeyCode::Q);
    game.Step();
    engine::Input::FeedKeyUp(engine::KeyCode::Q);
    EXPECT_TRUE(logs.Contains("Q strikes"));

    // Held on the ground in front of the gate, the pointer sends the hero there.
    const engine::Vec3 spot{-2, 0.5f, 0};
    engine::Vec2 screen;
    ASSERT_TRUE(game.WorldToScreen(spot, screen));
    game.PressAt(screen);
    game.RunSeconds(0.2);
    game.ReleaseAt(screen);
    auto* hero = game.FindComponent<engine::NavMeshAgent>("AnimatorTestController");
    ASSERT_NE(hero, nullptr);
    EXPECT_NEAR(hero->Destination().x, spot.x, 0.3f);
    EXPECT_NEAR(hero->Destination().z, spot.z, 0.3f);
    game.RunSeconds(30);
    if (const char* dir = std::getenv("PELLMORA_QUEST_SHOTS")) {
        EXPECT_TRUE(game.Screenshot(std::string(dir) + "/battle_test_bed.png"));
    }
    EXPECT_EQ(logs.Count(engine::log::Level::Error), 0);
}

TEST(BattleTestBedCommandLine, RunsHeadlessWithItsEventsInTheLogAndNoError) {
    test::TempDir dir;
    test::GameRun r = test::RunGame("--headless --scene BattleTestBed --frames 3000 --seed 5 --data-dir " + dir.Path());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("TestController: attacker 500001 sets off"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("new attackerAgent = "), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

}  // namespace
