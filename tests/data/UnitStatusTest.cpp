/*
 * Checks the figures that unit statuses derive from master tables: growth by level, rank rate,
 * attached items and total power, plus the null or false results when a record is absent. The
 * fixture loads a full set of tables into the MasterManager singleton. Tests then build statuses
 * from an entity, or from a slot or place index that is looked up in the saved team. A test that
 * swaps the table texts has to call LoadMasters again before it creates a status. The tests
 * without the fixture construct UnitStatus directly from given base values.
 */
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "data/LvEntityExtension.h"
#include "data/UnitStatus.h"
#include "engine/log/Log.h"

using namespace Pellmora;
using datatest::Json;
using SaveData::LvEntity;

namespace {

struct UnitStatusTest : ::testing::Test {
    // The initializer list fills the table texts before the body runs, so LoadMasters already
    // finds them. This happens anew for every test, which undoes tables changed by an earlier one.
    UnitStatusTest() : masters(datatest::CompleteSet()) { MasterManager::Instance().LoadMasters(); }
    datatest::MemorySave save;
    datatest::MemoryMasters masters;
};

SaveData::LvEntityPtr Unit(const std::string& own, uint64_t id, int lv, int rank) {
    return std::make_shared<LvEntity>(own, id, lv, rank);
}

}  // namespace

TEST(UnitStatusPower, SinglePrecisionFormulaTruncated) {
    struct Case {
        // Mind the order: a row lists atk, hp, def, but the Status constructor below receives atk,
        // def, hp.
        int64_t atk, hp, def;
        uint64_t power;
    } cases[] = {{100, 1000, 50, 940}, {3, 0, 0, 11}, {1, 1, 1, 5}, {10, 100, 10, 101}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        // A unit id outside every ranked kind has rate 100, so the figures are the base values.
        UnitStatus s(std::make_shared<Status>(c.atk, c.def, c.hp, 0), 1, 1100101, "x", 1);
        EXPECT_EQ(s.RankRate(), 100);
        EXPECT_EQ(s.GetCalcTotalPower(), c.power) << c.atk << "/" << c.hp << "/" << c.def;
    }
}

TEST_F(UnitStatusTest, MinionFiguresFollowLevelAndRank) {
    // lv1 (hp 50, atk 8, def 2) grows 1.1 per level; rank 2 rates 150.
    struct Case {
        // The level is held between 1 and 10. Level 3 gives atk 8 * 1.21 = 9.68, cut to 9, and
        // rank 2 then gives 9 * 1.5 = 13.5, cut to 13. Cutting only once at the end would give 14.
        // Level 99 counts as 10: 50 * 1.1^9 is about 117.9, so 117.
        int lv, rank;
        int64_t hp, atk;
        int32_t maxLv;
    } cases[] = {
        {1, 1, 50, 8, 10}, {0, 1, 50, 8, 10}, {3, 1, 60, 9, 10}, {3, 2, 90, 13, 10}, {99, 1, 117, 18, 10},
        {1, 3, 100, 16, 10}, {1, 9, 100, 16, 10},  // ranks clamp to the file's last row
    };
    for (const auto& c : cases) {
        auto status = MinionStatus::CreateByEntity(Unit("m", 200001, c.lv, c.rank));
        ASSERT_TRUE(status);
        EXPECT_EQ(status->MaxHp(), c.hp) << "lv " << c.lv << " rank " << c.rank;
        EXPECT_EQ(status->MaxAtk(), c.atk) << "lv " << c.lv << " rank " << c.rank;
        EXPECT_EQ(status->MaxLv(), c.maxLv);
    }
}

TEST_F(UnitStatusTest, HeroAddsItsItemsBeforeItsOwnRankRate) {
    SaveData::Team::SetHeroLv(1);
    // Sword: base atk 20 at rank 2 of rank_equip (150) gives 30.
    SaveData::Team::SetEquipSlot(0, Unit("sw", 300001, 1, 2));
    SaveData::Team::SetEquipSlot(3, Unit("broken", 309999, 1, 1));  // no record: skipped
    // Create takes no arguments: hero level and items come from the save, so both have to be set
    // first.
    auto hero = HeroStatus::Create();
    ASSERT_TRUE(hero);
    EXPECT_EQ(EquipStatus::CreateByEquipSlotIndex(0)->MaxAtk(), 30);
    EXPECT_EQ(hero->MaxAtk(), 40);  // (10 + 30) * 100 / 100
    EXPECT_EQ(hero->MaxHp(), 100);  // the sword's hp is 0: nothing attached
    EXPECT_EQ(hero->LvEntity.ownId, "hero_default_own_id");
    // An empty slot and an index outside 0 to 5 give the same null, so callers can't tell them
    // apart by the result.
    EXPECT_EQ(EquipStatus::CreateByEquipSlotIndex(1), nullptr);
    EXPECT_EQ(EquipStatus::CreateByEquipSlotIndex(6), nullptr);
    EXPECT_EQ(EquipStatus::CreateByEquipSlotIndex(-1), nullptr);
}

TEST_F(UnitStatusTest, MissingRecordsFilesAndRowsGiveFalseNotErrors) {
    StatusPtr row;
    std::shared_ptr<const CostData> cost;
    std::shared_ptr<const RankData> rank;
    // The temporary unit lives until the end of the full expression, so the raw pointer from get()
    // is valid during the call and no longer.
    EXPECT_FALSE(LvEntityExtension::TryGetMinionCostData(Unit("m", 200099, 1, 1).get(), cost));
    EXPECT_EQ(cost, nullptr);
    EXPECT_FALSE(LvEntityExtension::TryGetMinionRank1Status(nullptr, row));
    // The entity's level picks the cost row, here the one for level 4, just as its rank picks the
    // rank row further down.
    EXPECT_TRUE(LvEntityExtension::TryGetMinionCostData(Unit("m", 200001, 4, 1).get(), cost));
    EXPECT_EQ(cost->lv, 4);
    EXPECT_TRUE(LvEntityExtension::TryGetHeroRank1Status(Unit("h", 0, 2, 1).get(), row));  // the id is not read
    EXPECT_TRUE(LvEntityExtension::TryGetBossRankData(Unit("b", 500011, 1, 2).get(), rank));
    EXPECT_EQ(rank->rate, 150);

    EXPECT_EQ(MinionStatus::CreateByPlaceIndex(-1), nullptr);
    EXPECT_EQ(MinionStatus::CreateByPlaceIndex(8), nullptr);
    // Index 0 is in range but nobody stands there yet. Once a unit is placed, the same call gives
    // a status.
    EXPECT_EQ(MinionStatus::CreateByPlaceIndex(0), nullptr);
    SaveData::Team::SetPlaceMinion(0, Unit("p", 200001, 1, 1));
    EXPECT_TRUE(MinionStatus::CreateByPlaceIndex(0));
}

TEST_F(UnitStatusTest, EmptyRankAndLevelTablesFallBackSafely) {
    auto texts = datatest::CompleteSet();
    texts["MasterData/Rank/rank_character"] = Json{{"id", "rank_character"}, {"rankList", Json::array()}}.dump();
    texts["MasterData/GrowUp/growup_character"] = Json{{"id", "growup_character"}, {"dataList", Json::array()}}.dump();
    // New texts take effect through the LoadMasters call that follows.
    masters.Texts() = texts;
    MasterManager::Instance().LoadMasters();
    // An empty growth file still gives level 1; an empty rank file gives rate 100 and max level 1.
    auto minion = MinionStatus::CreateByEntity(Unit("m", 200001, 5, 2));
    ASSERT_TRUE(minion);
    EXPECT_EQ(minion->RankRate(), 100);
    EXPECT_EQ(minion->MaxLv(), 1);
    // The unit asks for level 5, but the figure is the base hp of level 1, with no rank increase.
    EXPECT_EQ(minion->MaxHp(), 50);

    // The growUpId names no growth table at all, which gives no status, whereas an empty table
    // still gave level 1.
    texts["MasterData/Minions"] =
        Json{{"minionList", Json::array({{{"id", 200001}, {"growUpId", "none"}, {"rankId", "rank_character"}}})}}.dump();
    masters.Texts() = texts;
    MasterManager::Instance().LoadMasters();
    EXPECT_EQ(MinionStatus::CreateByEntity(Unit("m", 200001, 5, 1)), nullptr);  // no level table
}

TEST(UnitStatusSetStatus, ANullStatusIsLoggedAndLeavesZero) {
    engine::log::Capture logs;
    // The constructor logs the null status and completes, leaving a usable object whose base
    // figures are zero.
    UnitStatus s(nullptr, 1, 1, "x", 1);
    EXPECT_TRUE(logs.Contains("[UnitStatus][SetStatus] Exception:"));
    EXPECT_EQ(s.MaxAtk(), 0);
    // Zero and null add nothing, so on a base of 0 the sum is the 4 attached last. Clearing takes
    // it back to the base.
    s.AttachMaxAtk(std::make_shared<AttachableValue>(0));
    s.AttachMaxAtk(nullptr);
    s.AttachMaxAtk(std::make_shared<AttachableValue>(4));
    EXPECT_EQ(s.MaxAtk(), 4);
    s.ClearAttachStatus();
    EXPECT_EQ(s.MaxAtk(), 0);
}
