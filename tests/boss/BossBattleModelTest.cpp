// The boss battle model over the fixture tables: stage 1 of each zone pays nothing special,
// stage 2 minion 200002, stage 3 the zone's sword; every stage has a boss and two minions.
#include "boss/domain/BossBattleModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/MasterManager.h"
#include "data/MasterResources.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "data/UnitStatus.h"
#include "data/UserResourceType.h"
#include "progression/EmeraldUtility.h"
#include "progression/PlayerLvUtility.h"
#include "sdk/FakeServices.h"
#include "support/Harness.h"

namespace {

using namespace Pellmora;
using Pellmora::Boss::Domain::BattleAgentEntity;
using Pellmora::Boss::Domain::BossBattleModel;

// Checks how a zone and stage become the two sides of a battle and its rewards. Each test starts
// from empty save data and the fixture tables, puts what it needs into the save, and then builds a
// model and asks it for entities or rewards. Expected unit figures are mostly looked up through
// the same tables and status classes, not written out, so they follow the fixtures.
class BossBattleModelTest : public ::testing::Test {
protected:
    BossBattleModelTest() {
        SaveData::ResetForTests();
        PlayerLvUtility::SetPrevLevel(0);
        EmeraldUtility::SetPrevEmerald(0);
        MasterManager::Instance().Clear();
        // The source has to be set before LoadMasters, which reads the tables through it. The
        // Clear before it drops tables that an earlier test may have loaded.
        MasterResources::SetTextSource(MasterResources::DirectorySource(PELLMORA_FIXTURES_DIR));
        MasterManager::Instance().LoadMasters();
    }
    ~BossBattleModelTest() override {
        SaveData::ResetForTests();
        // The tables and their source are shared by the whole process, so they are taken away
        // again and the next test cannot run on these fixtures by accident.
        MasterResources::SetTextSource(nullptr);
        MasterManager::Instance().Clear();
    }

    // Puts a minion into the player's possession first and then into the slot. The slot number is
    // part of its own key, so several placed minions stay distinct even if they share an id. A
    // refused placement fails the test at once but does not stop it.
    static SaveData::LvEntityPtr Place(int32_t place, uint64_t id, int32_t lv, int32_t rank) {
        auto m = std::make_shared<SaveData::LvEntity>("own-" + std::to_string(place), id, lv, rank);
        SaveData::Team::AddPossessionMinion(m);
        EXPECT_TRUE(SaveData::Team::SetPlaceMinion(place, m));
        return m;
    }
    static void ExpectMaxStatus(const BattleAgentEntity& e, const UnitStatus& unit) {
        EXPECT_EQ(e.Status.atk, unit.MaxAtk());
        EXPECT_EQ(e.Status.def, unit.MaxDef());
        EXPECT_EQ(e.Status.hp, unit.MaxHp());
        // Speed is expected to be 0 for heroes and minions alike, whatever the unit's record says.
        EXPECT_EQ(e.Status.speed, 0);
    }
    static int32_t Amount(UserResourceType type) { return SaveData::GetUserResource(type); }

    // Members are built before the constructor's body and go after the destructor's, so the
    // harness and the fake services are there while the tables are loaded and cleared.
    test::Harness h;
    sdk::FakeServices fakes = sdk::FakeServices::Install();
};

TEST_F(BossBattleModelTest, WithNoMinionPlacedThePlayerSideIsTheHeroAlone) {
    BossBattleModel model(1, 1);
    const auto players = model.CreatePlayerEntities();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0].Id, 100001u);
    EXPECT_EQ(players[0].Rank, 1);
    auto hero = HeroStatus::Create();
    ASSERT_NE(hero, nullptr);
    ExpectMaxStatus(players[0], *hero);
    EXPECT_NE(players[0].Status.atk, players[0].Status.hp) << "fixture figures differ, so a swap shows";
}

TEST_F(BossBattleModelTest, PlacedMinionsFollowTheHeroBySlotAndEmptySlotsAreSkipped) {
    Place(0, 200001, 3, 2);
    Place(2, 200003, 1, 4);
    Place(7, 200002, 2, 1);
    BossBattleModel model(1, 1);
    // What the model took at creation is what it fights with.
    SaveData::Team::SetEmptyPlaceMinion(7);
    // Slot 7 is empty by the time the entities are asked for, and 200002 is not among them. The
    // three units are the hero, slot 0 and slot 2. The gap at slot 1 leaves no blank entry, so a
    // unit's index in the list is not its slot number.
    const auto players = model.CreatePlayerEntities();
    ASSERT_EQ(players.size(), 3u);
    EXPECT_EQ(players[0].Id, 100001u);
    EXPECT_EQ(players[1].Id, 200001u);
    EXPECT_EQ(players[1].Rank, 2);
    ExpectMaxStatus(players[1], *MinionStatus::CreateByPlaceIndex(0));
    EXPECT_EQ(players[2].Id, 200003u);
    EXPECT_EQ(players[2].Rank, 4);
    ExpectMaxStatus(players[2], *MinionStatus::CreateByPlaceIndex(2));
}

TEST_F(BossBattleModelTest, TheEnemySideIsTheBossThenItsMinionsAtTheirLevelsAndRanks) {
    BossBattleModel model(2, 3);
    const auto enemies = model.CreateEnemyEntities();
    const auto bosses = MasterManager::Instance().BossMaster();
    struct Expected {
        uint64_t id;
        int32_t rank, lv;
    };
    // Rank and level here only find the master record to compare with. The entities themselves
    // carry rank 0 for enemies, so 500024 is looked up at rank 2 and level 7 but still reports 0.
    const Expected expected[] = {{500024, 2, 7}, {500003, 1, 5}, {500004, 1, 5}};
    ASSERT_EQ(enemies.size(), 3u);
    for (size_t i = 0; i < enemies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(enemies[i].Id, expected[i].id);
        EXPECT_EQ(enemies[i].Rank, 0);
        const auto boss = bosses->GetBossData(expected[i].id, expected[i].rank, expected[i].lv);
        ASSERT_NE(boss, nullptr);
        // Comparing the printed forms checks the figures in one go, and a failure shows both sides
        // in full.
        EXPECT_EQ(enemies[i].Status.ToString(), boss->status->ToString());
    }
    EXPECT_GT(enemies[0].Status.hp, enemies[1].Status.hp) << "the boss is the stronger";
}

TEST_F(BossBattleModelTest, TheStageRewardsDecideWhetherTheNextBattleFollows) {
    struct Case {
        int32_t zone, stage;
        bool allCleared;
        bool sword;
        std::pair<uint64_t, int32_t> swordData;
        bool minion;
        uint64_t minionId;
        bool nextBattle;
    };
    // The next battle may follow directly when the stage pays neither sword nor minion, as in 1-1,
    // or when the quest is all cleared. The last row shows the second way: 2-2 still names minion
    // 200002 as its reward, yet the next battle is enabled.
    const Case cases[] = {
        {1, 1, false, false, {0, 0}, false, 0, true},
        {1, 2, false, false, {0, 0}, true, 200002, false},
        {1, 3, false, true, {300002, 1}, false, 0, false},
        {2, 3, false, true, {300003, 2}, false, 0, false},
        {2, 2, true, false, {0, 0}, true, 200002, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << "-" << c.stage << (c.allCleared ? " all cleared" : ""));
        // Set before the model is built, so the model meets the flag in its final state.
        SaveData::SetQuestAllCleared(c.allCleared);
        BossBattleModel model(c.zone, c.stage);
        EXPECT_EQ(model.HasSwordReward(), c.sword);
        EXPECT_EQ(model.SwordRewardData(), c.swordData);
        EXPECT_EQ(model.HasMinionReward(), c.minion);
        EXPECT_EQ(model.MinionRewardData().first, c.minionId);
        // The name is present exactly when there is a minion reward. Without one the id is 0 and
        // the name is missing, not an empty string.
        EXPECT_EQ(model.MinionRewardData().second.has_value(), c.minion);
        EXPECT_EQ(model.NextBattleEnabled(), c.nextBattle);
        EXPECT_EQ(model.QuestAllCleared(), c.allCleared);
    }
    EXPECT_EQ(BossBattleModel(1, 2).MinionRewardData().second, std::optional<std::string>("Puffcap Archer"));
}

TEST_F(BossBattleModelTest, RewardsArePaidFromTheQuestRecord) {
    BossBattleModel model(1, 2);
    // The save starts empty, so the amounts below are exactly what this one call pays. It adds no
    // minion although the stage has one to give.
    model.ApplyQuestReward();
    EXPECT_EQ(Amount(UserResourceType::Coin), 84);
    EXPECT_EQ(Amount(UserResourceType::CharacterExp), 52);
    EXPECT_EQ(Amount(UserResourceType::EquipExp), 42);
    EXPECT_TRUE(SaveData::Team::PossessionMinionList().empty());

    // The special reward is a separate call: it adds the minion at rank 1 and leaves the coins at
    // 84.
    model.ApplySpecialQuestReward();
    ASSERT_EQ(SaveData::Team::PossessionMinionList().size(), 1u);
    EXPECT_EQ(SaveData::Team::PossessionMinionList()[0]->id, 200002u);
    EXPECT_EQ(SaveData::Team::PossessionMinionList()[0]->rank, 1);
    EXPECT_EQ(Amount(UserResourceType::Coin), 84) << "the special reward pays only its list";
}

TEST_F(BossBattleModelTest, APositionWithoutRecordsIsNoBattleAndPaysNothing) {
    BossBattleModel model(9, 9);
    EXPECT_FALSE(model.IsValid());
    EXPECT_TRUE(h.Logs().Contains("no boss battle for zone 9 stage 9"));
    EXPECT_EQ(model.GetQuestData(), nullptr);
    EXPECT_TRUE(model.CreateEnemyEntities().empty());
    // The hero comes from the save and not from the quest record, so the player side exists even
    // where there is no battle. Callers have to go by IsValid or the empty enemy side.
    EXPECT_EQ(model.CreatePlayerEntities().size(), 1u);
    EXPECT_FALSE(model.HasSwordReward());
    EXPECT_FALSE(model.HasMinionReward());
    // Both payments have to cope with the missing record and do nothing, leaving the coins at 0
    // and no minion owned.
    model.ApplyQuestReward();
    model.ApplySpecialQuestReward();
    EXPECT_EQ(Amount(UserResourceType::Coin), 0);
    EXPECT_TRUE(SaveData::Team::PossessionMinionList().empty());

    EXPECT_TRUE(BossBattleModel(1, 1).IsValid());
}

TEST_F(BossBattleModelTest, DumpNamesThePosition) {
    EXPECT_EQ(BossBattleModel(2, 3).Dump(), "BossBattleModel, QuestZone: 2, QuestStage: 3");
}

}  // namespace
