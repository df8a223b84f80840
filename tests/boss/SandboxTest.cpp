// The developers' sandbox components.
#include <gtest/gtest.h>

#include "BossFixture.h"
#include "boss/sandbox/BattleTest.h"
#include "boss/sandbox/ModelTestController.h"
#include "boss/sandbox/SampleSaveData.h"
#include "data/SaveDataTeam.h"

namespace bosstest {
namespace {

using Pellmora::Boss::Sandbox::ModelTestController;
using Pellmora::Boss::Sandbox::SampleSaveData;
namespace Team = Pellmora::SaveData::Team;

class SandboxTest : public BossFixture {};

TEST_F(SandboxTest, TheSampleSaveFillsOnlyWhatIsEmpty) {
    // One piece of equipment is there before seeding, so the equipment list must stay at 1 while
    // the empty minion list gets 3.
    Team::AddPossessionEquip(std::make_shared<Pellmora::SaveData::LvEntity>("mine", 300002, 3, 2));
    SampleSaveData::Seed();
    EXPECT_EQ(Team::PossessionEquipList().size(), 1u);
    ASSERT_EQ(Team::PossessionMinionList().size(), 3u);
    EXPECT_EQ(Team::PossessionMinionList()[0]->id, 200001u);
    EXPECT_EQ(Team::PossessionMinionList()[0]->rank, 2);
    // The minions are no longer empty, so a second seeding must add none. Adding again would give
    // 6.
    SampleSaveData::Seed();
    EXPECT_EQ(Team::PossessionMinionList().size(), 3u);
}

TEST_F(SandboxTest, OnlyANameThatReadsAsABossIdIsABoss) {
    EXPECT_TRUE(ModelTestController::NameIsBoss("500021"));
    EXPECT_FALSE(ModelTestController::NameIsBoss("200001"));
    // The whole name has to be the id. A boss id behind a prefix does not count.
    EXPECT_FALSE(ModelTestController::NameIsBoss("Model_500021"));
    EXPECT_FALSE(ModelTestController::NameIsBoss(""));
}

TEST_F(SandboxTest, TheBattleTestLogsThePlayersWinWhenTheFrailEnemiesFall) {
    auto* test = engine::Object::Create("BattleTest")->AddComponent<BattleTest>();
    // The lowest figures are passed to both sides, and one hero faces two enemies.
    test->players.emplace_back(Unit(100001, 0, -4, 1, 1, 1));
    test->enemies.emplace_back(Unit(500001, -1, 4, 1, 1, 1));
    test->enemies.emplace_back(Unit(500002, 1, 4, 1, 1, 1));
    // The limit of 60 * 30 = 1800 makes a battle that never ends fail here instead of running on.
    ASSERT_TRUE(h.RunUntil([&] { return h.Logs().Contains("Complete Player win"); }, 60 * 30));
    EXPECT_FALSE(h.Logs().Contains("Complete Enemy win"));
}

}  // namespace
}  // namespace bosstest
