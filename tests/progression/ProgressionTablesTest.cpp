// The game's own tables hold what the progression rules rely on: a rate row for every position
// the battle can reach, drawable equipment for every weighted rank, numeric achievement targets
// and chest rewards the chests can pay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/MasterManager.h"
#include "data/MasterResources.h"
#include "data/OffsetID.h"

namespace progressiontest {
namespace {

using namespace Pellmora;

class GameTablesTest : public ::testing::Test {
protected:
    // MasterManager and the text source outlive a single test, so the manager is emptied first and
    // the directory source is set before the first load. A failed ASSERT here keeps the test body
    // from running on half-loaded tables.
    void SetUp() override {
        MasterManager::Instance().Clear();
        MasterResources::SetTextSource(MasterResources::DirectorySource(PELLMORA_RESOURCES_DIR));
        auto& m = MasterManager::Instance();
        ASSERT_TRUE(m.LoadQuestMasters());
        ASSERT_TRUE(m.LoadOfflineEarningMasters());
        ASSERT_TRUE(m.LoadPlayerLvMasters());
        ASSERT_TRUE(m.LoadAchievementMasters());
        ASSERT_TRUE(m.LoadAchievementRewardMasters());
        m.LoadGrowUpMasters();
        m.LoadRankMasters();
        m.LoadCostMasters();
        ASSERT_TRUE(m.LoadEquipMasters());
    }
    // Undoes both shared settings, so a later test in the same process starts without these tables
    // or this directory.
    void TearDown() override {
        MasterResources::SetTextSource(nullptr);
        MasterManager::Instance().Clear();
    }
};

TEST_F(GameTablesTest, EveryReachablePositionHasDrawableIdleRates) {
    auto& m = MasterManager::Instance();
    std::vector<std::pair<int32_t, int32_t>> positions{{0, 0}};  // before the first wave has started
    for (const auto& q : m.QuestMaster()->DataList()) positions.emplace_back(q->zone, q->stage);
    for (auto [zone, stage] : positions) {
        SCOPED_TRACE(std::to_string(zone) + "-" + std::to_string(stage));
        auto row = m.OfflineEarningMaster()->GetData(zone, stage);
        ASSERT_NE(row, nullptr);
        int64_t total = 0;
        // The index stands for the rank: the weight at index 0 belongs to rank 1, at index 2 to
        // rank 3.
        for (size_t i = 0; i < row->equipRates.size(); ++i) {
            const int32_t weight = row->equipRates[i];
            EXPECT_GE(weight, 0);
            total += weight;
            // A rank with weight 0 needs no matching equipment, so only positive weights are
            // checked further.
            if (weight <= 0) continue;
            const int32_t rank = static_cast<int32_t>(i) + 1;
            bool drawable = false;
            // One item that is not a sword and whose rank is at or below the weighted one is
            // enough. A weight for rank 3 is met by a helmet-like item of rank 1, 2 or 3, but not
            // by a sword of rank 1.
            for (const auto& e : m.EquipMaster()->EquipList())
                drawable = drawable || (e->slot != EquipSlot::Sword && static_cast<int32_t>(e->rank) <= rank);
            EXPECT_TRUE(drawable) << "rank " << rank;
        }
        // Where the row has equipment to give, at least one weight must be positive. A row with
        // equip at 0 may have only zero weights.
        if (row->equip > 0) {
            EXPECT_GT(total, 0);
        }
    }
}

TEST_F(GameTablesTest, LevelsAchievementsAndChestsAreWellFormed) {
    auto& m = MasterManager::Instance();
    const auto& levels = m.PlayerLvMaster()->DataList();
    ASSERT_FALSE(levels.empty());
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // Levels must run from 1 without gaps or repeats, in table order: index 0 holds level 1,
        // index 4 level 5.
        EXPECT_EQ(levels[i]->lv, static_cast<int32_t>(i) + 1);
        EXPECT_GT(levels[i]->exp, 0);
    }
    for (const auto& a : m.AchievementMaster()->DataList()) {
        SCOPED_TRACE(a->id);
        EXPECT_EQ(OffsetID::GetType(a->id), IdType::Achievement);
        EXPECT_GT(std::atoi(a->param.c_str()), 0) << a->param;
        // atoi stops at the first character that is not a digit, so "10x" would pass the check
        // above as 10. Turning the number back into text and comparing rejects that, as well as
        // "010" or " 10".
        EXPECT_EQ(std::to_string(std::atoi(a->param.c_str())), a->param);
    }
    for (const auto& chest : m.AchievementRewardMaster()->DataList()) {
        SCOPED_TRACE(chest->id);
        // Main achievements have no chests; a row of that category fails here.
        EXPECT_TRUE(chest->category == AchievementCategory::Weekly || chest->category == AchievementCategory::Daily);
        EXPECT_GT(chest->itemCount, 0);
        for (const auto& r : chest->rewards) {
            // Chests pay emeralds, coins and experience; an empty slot is id 0.
            EXPECT_LE(r.id, 6u);
        }
    }
}

}  // namespace
}  // namespace progressiontest
