/*
 * Checks what the tables compute and return once they are filled: level lists built from growth
 * rows, clamped cost and rank lookups, wave ordering, boss copies, parse errors and text dumps.
 * Some tests fill or parse one table directly, while others load the fixture through MasterManager
 * and query the result. Purchases depend on stored balances and boss figures on tutorial progress,
 * so those tests also hold a MemorySave and set the state through SaveData.
 */
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "data/MasterJson.h"
#include "data/SaveData.h"
#include "engine/log/Log.h"

using namespace Pellmora;
using datatest::Json;

namespace {

// Loads the complete fixture with the growth file replaced.
struct LevelTableCase {
    const char* name;
    // Also the number of levels the hero ends up with, since each growth row yields one entry in
    // its status list.
    int growthRows;
    // Growth per level in thousandths: 1100 multiplies by 1.1, 1000 changes nothing and 500
    // halves.
    int factor;
    // The level 1 figures come from the hero record itself and not from the first growth row.
    int64_t lv1Atk, lv1Hp;
    std::vector<std::pair<int, int64_t>> lvToAtk;  // level -> expected atk
    // Where the table has a single row, level 2 clamps to level 1, so this is the unchanged
    // starting hp.
    int64_t hpAtLv2;
};

}  // namespace

// Each level multiplies the growth of the levels before it and drops the fraction. With 1100, an
// attack of 10 gives 11, then 12 from 12.1, then 13. With 500 it gives 5, then 2 from 2.5, and an
// hp of 1 falls to 0, so no minimum of one is kept.
TEST(LevelTable, CompoundsGrowthRowsFromTheSecondRow) {
    const LevelTableCase cases[] = {
        {"ten per cent", 4, 1100, 10, 100, {{1, 10}, {2, 11}, {3, 12}, {4, 13}}, 110},
        {"flat", 3, 1000, 10, 100, {{1, 10}, {2, 10}, {3, 10}}, 100},
        {"halving", 3, 500, 10, 1, {{1, 10}, {2, 5}, {3, 2}}, 0},
        {"one row", 1, 2000, 10, 100, {{1, 10}}, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto texts = datatest::CompleteSet();
        auto growth = datatest::Growth("growup_character", c.growthRows, c.factor);
        growth["dataList"][0]["status"] = datatest::Stat(9999, 9999, 9999);  // row 0 has no effect
        texts["MasterData/GrowUp/growup_character"] = growth.dump();
        Json heroes = Json::parse(texts["MasterData/Heroes"]);
        // Stat takes hp before atk, while the case rows list atk before hp.
        heroes["heroList"][0]["lv1Status"] = datatest::Stat(c.lv1Hp, c.lv1Atk, 0, 4);
        texts["MasterData/Heroes"] = heroes.dump();
        datatest::MemoryMasters masters(texts);
        MasterManager::Instance().LoadMasters();

        auto hero = MasterManager::Instance().HeroMaster()->GetDataById(100001);
        // Stops the test here if the hero was not built, because the lines below dereference it.
        ASSERT_TRUE(hero);
        ASSERT_EQ(hero->_statusList.size(), static_cast<size_t>(c.growthRows));
        for (auto [lv, atk] : c.lvToAtk) EXPECT_EQ(hero->GetRank1StatusByLv(lv)->atk, atk) << "lv " << lv;
        // In the one-row case the factor is 2000, yet the expected hp stays 100: level 2 lies past
        // the end and returns the only row.
        EXPECT_EQ(hero->GetRank1StatusByLv(2)->hp, c.hpAtLv2);
        EXPECT_EQ(hero->GetRank1StatusByLv(c.growthRows)->speed, 4);  // speed never grows
    }
}

TEST(LevelTable, LookupsClampAndAnEmptyTableGivesNothing) {
    HeroData hero;
    // Each row's atk equals its index, so the atk that comes back tells which row was picked.
    // Level 1 is index 0 and level 50 is index 49.
    for (int i = 0; i < 50; ++i) hero._statusList.push_back(std::make_shared<Status>(i, 0, 0, 0));
    struct Case {
        // Levels below 1 give the first row and levels above 50 the last. INT32_MIN is included
        // because subtracting 1 from it before clamping would overflow.
        int lv;
        int64_t row;
    } cases[] = {{0, 0}, {-3, 0}, {1, 0}, {50, 49}, {999, 49}, {INT32_MIN, 0}, {INT32_MAX, 49}};
    for (const auto& c : cases) EXPECT_EQ(hero.GetRank1StatusByLv(c.lv)->atk, c.row) << c.lv;
    // With no rows there is nothing to clamp to, so the result is null and callers have to check
    // for it.
    EXPECT_EQ(HeroData().GetRank1StatusByLv(1), nullptr);
    EXPECT_EQ(GrowUpMaster().GetData(1), nullptr);
}

TEST(CostAndRankFiles, LookupsClampToTheRowCount) {
    auto cost = MasterJson::ParseTable<CostMaster>(datatest::Costs("c", 1, 50, 10).dump());
    EXPECT_EQ(cost->GetDataByLv(0)->lv, 1);
    EXPECT_EQ(cost->GetDataByLv(80)->lv, 50);
    // In this fixture the first price is the level times 10, so level 7 costs 70.
    EXPECT_EQ(cost->GetDataByLv(7)->costs[0].price, 70);
    // This table starts at level 2. Level 1 survives the clamp but matches no row, which shows
    // that the lookup compares the row's own lv and does not merely take the first position.
    auto shifted = MasterJson::ParseTable<CostMaster>(datatest::Costs("c", 2, 50, 10).dump());
    EXPECT_EQ(shifted->GetDataByLv(1), nullptr);
    EXPECT_EQ(CostMaster().GetDataByLv(3), nullptr);

    auto rank = MasterJson::ParseTable<RankMaster>(datatest::Ranks("r", {{100, 10}, {150, 20}}).dump());
    // Ranks clamp the same way: -1 gives rank 1 with rate 100, and 9 gives rank 2, the last row.
    EXPECT_EQ(rank->GetDataByRank(-1)->rate, 100);
    EXPECT_EQ(rank->GetDataByRank(2)->rate, 150);
    EXPECT_EQ(rank->GetDataByRank(9)->maxLv, 20);
    EXPECT_EQ(RankMaster().GetDataByRank(1), nullptr);
}

TEST(CostData, EntriesAndCanBuy) {
    datatest::MemorySave save;
    CostData row;
    // One real price, one entry with resource 0 and one with a price of 0. Only the first can hold
    // up a purchase.
    row.costs = {Cost{1, 100}, Cost{0, 50}, Cost{6, 0}};
    EXPECT_TRUE(row.HasCost(0));
    EXPECT_FALSE(row.HasCost(1) && row.costs[1].resourceId != 0);
    EXPECT_FALSE(row.HasCost(2));
    EXPECT_FALSE(row.HasCost(3));
    const Cost* c = nullptr;
    EXPECT_FALSE(row.TryGetCost(-1, c));
    EXPECT_EQ(c, nullptr);
    // TryGetCost asks only whether the index exists, so it returns the entry with price 0 that
    // HasCost turned down. Index -1 leaves the pointer null.
    EXPECT_TRUE(row.TryGetCost(2, c));
    EXPECT_EQ(c->resourceId, 6u);

    // One coin short fails and the exact price passes. The 50 asked under resource 0 does not
    // count, or the purchase would fail at 100 coins too.
    SaveData::SetUserResource(UserResourceType::Coin, 99);
    EXPECT_FALSE(row.CanBuy());
    SaveData::SetUserResource(UserResourceType::Coin, 100);
    EXPECT_TRUE(row.CanBuy());

    // Two prices in the same resource add up.
    CostData twice;
    // With 100 coins each price of 60 fits alone but the sum of 120 does not, so a check entry by
    // entry would wrongly pass.
    twice.costs = {Cost{1, 60}, Cost{1, 60}, Cost{}};
    EXPECT_FALSE(twice.CanBuy());
    SaveData::SetUserResource(UserResourceType::Coin, 120);
    EXPECT_TRUE(twice.CanBuy());

    EXPECT_TRUE(CostData().CanBuy());  // three empty entries
    EXPECT_EQ(CostData().costs.size(), 3u);
}

TEST(ProgressionTables, LookupsByPositionAndKey) {
    datatest::MemoryMasters masters(datatest::CompleteSet());
    MasterManager::Instance().LoadMasters();
    auto& m = MasterManager::Instance();
    auto lv = m.PlayerLvMaster();
    EXPECT_EQ(lv->MaxLevel(), 2);
    EXPECT_EQ(lv->GetData(1)->exp, 10);
    EXPECT_EQ(lv->GetData(2)->exp, 20);
    // Player levels are not clamped, unlike cost and status levels: 0 and 3 lie outside the two
    // rows and give null.
    EXPECT_EQ(lv->GetData(0), nullptr);
    EXPECT_EQ(lv->GetData(3), nullptr);
    EXPECT_EQ(m.OfflineEarningMaster()->GetData(0, 0), nullptr);
    EXPECT_EQ(m.OfflineEarningMaster()->GetData(1, 1)->coin, 10);
    EXPECT_EQ(m.OfflineEarningMaster()->GetData(1, 1)->equipRates.size(), 5u);  // absent key keeps the default
    EXPECT_EQ(m.TutorialMaster()->GetData(700001)->text, "Pull!");
    // A category without rows gives an empty list, so callers can loop over it without a null
    // check.
    EXPECT_TRUE(m.AchievementRewardMaster()->GetDataByCategory(AchievementCategory::Daily).empty());
    EXPECT_EQ(m.AchievementRewardMaster()->GetDataByCategory(AchievementCategory::Weekly).size(), 1u);
    EXPECT_TRUE(m.AchievementRewardMaster()->GetDataById(1000001)->rewards.empty());
    EXPECT_EQ(m.QuestMaster()->GetTotalStage(1, 1), 1);
    // A pair that matches no quest gives -1, which callers must tell apart from a real total.
    EXPECT_EQ(m.QuestMaster()->GetTotalStage(1, 2), -1);
    EXPECT_EQ(m.QuestMaster()->GetData(1, 1)->rewards.size(), 4u);
}

TEST(WaveMaster, RowsBySequenceAndTheWaveNumberIndex) {
    WaveMaster waves;
    auto row = [](uint64_t id, int zone, int wave, int seq) {
        auto w = std::make_shared<WaveData>();
        w->id = id;
        w->zone = zone;
        w->wave = wave;
        w->sequence = seq;
        return w;
    };
    // The three rows of zone 1, wave 2 are listed in sequence 3, 1, 2 so that the sorting shows.
    // Another zone reuses wave number 2, and wave 12 has two digits.
    waves.waveList = {row(1100201, 1, 2, 3), row(1100202, 1, 2, 1), row(1100203, 1, 2, 2), row(1120201, 2, 2, 1),
                      row(1100000 + 12 * 100 + 3, 1, 12, 1)};
    // The list is filled by hand here, so Setup has to run before the lookups that rely on the
    // index it builds.
    waves.Setup();
    auto list = waves.GetWaveDataList(1, 2);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->sequence, 1);
    EXPECT_EQ(list[1]->sequence, 2);
    EXPECT_EQ(list[2]->sequence, 3);
    // With no matching rows this returns a list holding one null, not an empty list, so callers
    // must check the element and not the size. GetDataListByWave returns null in the same
    // situation.
    auto none = waves.GetWaveDataList(9, 1);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0], nullptr);
    // Three rows from zone 1 and one from zone 2, since this index ignores the zone.
    EXPECT_EQ(waves.GetDataListByWave(2)->size(), 4u);  // both zones share wave number 2
    EXPECT_EQ(waves.GetDataById(1100000 + 12 * 100 + 3)->wave, 12);
    EXPECT_EQ(waves.GetDataListByWave(40), nullptr);
    EXPECT_EQ(waves.MaxWaveOfZone(1), 12);
    // A zone without waves reports 0, as MaxZone does for an empty table.
    EXPECT_EQ(waves.MaxWaveOfZone(7), 0);
    EXPECT_EQ(waves.MaxZone(), 2);
    EXPECT_EQ(WaveMaster().MaxZone(), 0);
}

TEST(BossMaster, CopiesAtRankAndLevelWithTheTutorialOverride) {
    datatest::MemorySave save;
    datatest::MemoryMasters masters(datatest::CompleteSet());
    MasterManager::Instance().LoadMasters();
    auto boss = MasterManager::Instance().BossMaster();
    ASSERT_TRUE(boss);
    // The common table grows from the first record's status by 1.1 per level.
    auto lv3 = boss->GetRank1StatusByLv(3);
    // From a starting hp of 100, level 2 has 110 and level 3 has 121.
    EXPECT_EQ(lv3->hp, 121);

    // The arguments are id, rank and level. The level picks the row of the common table, and the
    // rank's rate, 150 here, is then applied to hp and atk as a percentage.
    auto a = boss->GetBossData(500011, 2, 3);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->boss->lv, 3);
    EXPECT_EQ(a->boss->rank, 2);
    EXPECT_EQ(a->status->hp, 181);  // 121 * 150 / 100, truncated
    EXPECT_EQ(a->status->atk, 18);  // 12 * 1.5
    EXPECT_EQ(a->status->speed, 2);  // the common table's speed

    // Asks for the same boss again and changes both its nested record and its skill list. Neither
    // change may show in the first copy or in the table, so the copy has to be deep.
    auto b = boss->GetBossData(500011, 2, 3);
    b->boss->lv = 99;
    b->skills.push_back(7);
    EXPECT_EQ(a->boss->lv, 3);
    EXPECT_EQ(a->skills.size(), 2u);
    EXPECT_EQ(boss->bossDataList[1]->boss->lv, 1);  // the table's record is untouched

    // While this tutorial step is next, boss 500011 ignores the common table: hp is 7 where rank
    // 1, level 3 would otherwise give 121.
    SaveData::Tutorial::SetNext(TutorialId::TdWorldComingFirstEnemy);
    auto scripted = boss->GetBossData(500011, 1, 3);
    EXPECT_EQ(scripted->status->hp, 7);  // its own figures
    EXPECT_EQ(scripted->status->speed, 1);
    // Puts the tutorial state back so that the last lookup runs without the override.
    SaveData::Tutorial::SetNext(TutorialId::None);

    EXPECT_EQ(boss->GetBossData(123, 1, 1), nullptr);
}

TEST(BossMaster, MissingRankFileGivesNoBossInsteadOfFailing) {
    datatest::MemorySave save;
    auto texts = datatest::CompleteSet();
    texts.erase("MasterData/Rank/rank_character");
    datatest::MemoryMasters masters(texts);
    // Stays open over both the load and the lookup, so the message is caught in whichever of them
    // it is logged.
    engine::log::Capture logs;
    MasterManager::Instance().LoadMasters();
    // The boss table itself did load. Only the copy is refused, because without a rank row there
    // is no rate to scale it by.
    EXPECT_EQ(MasterManager::Instance().BossMaster()->GetBossData(500001, 1, 1), nullptr);
    EXPECT_TRUE(logs.Contains("RankMaster] should be pre-loaded. [rank_character]."));
}

TEST(QuestEventTables, BuiltInRowsAfterStartUp) {
    // These tables are filled by their own static Initialize, so no fixture texts and no
    // LoadMasters are needed.
    QuestEventMaster::Initialize();
    QuestEnemyEventMaster::Initialize();
    QuestTreasureEventMaster::Initialize();
    ASSERT_TRUE(QuestEventMaster::Get(7));
    EXPECT_EQ(QuestEventMaster::Get(7)->zone, 1);
    EXPECT_FLOAT_EQ(QuestEventMaster::Get(1)->eventRates[1], 0.15f);
    EXPECT_EQ(QuestEnemyEventMaster::Get(1)->coin, 100);
    EXPECT_EQ(QuestTreasureEventMaster::Get(3)->coin, 200);
}

TEST(MasterJson, WrongKindsAreErrorsNamingTheKey) {
    struct Case {
        std::string text;
        // The error has to lead to the record: list name and index, then its id or rank in
        // brackets if it has one, then the key. The lv1Status case has neither, so the index
        // stands alone.
        const char* inError;
    } cases[] = {
        {R"({"heroList":[{"id":"x"}]})", "heroList[0] (id \"x\").id: expected an integer, found a text"},
        {R"({"heroList":[{"id":-1}]})", "heroList[0] (id -1).id: expected an integer in range"},
        {R"({"heroList":[{"rank":300}]})", "heroList[0] (rank 300).rank: expected an integer in range"},
        {R"({"heroList":[{"lv1Status":{"hp":1.5}}]})", "heroList[0].lv1Status.hp: expected an integer"},
        {R"({"heroList":{}})", "heroList: expected a list"},
        {R"([1,2])", "expected an object at the top"},
        {R"({"heroList":[)", "not valid JSON"},
        // Nesting no table has is refused before it is read.
        {std::string(R"({"heroList":)") + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nests deeper than 64 levels"},
    };
    for (const auto& c : cases) {
        try {
            MasterJson::ParseTable<HeroMaster>(c.text);
            // Reached only if parsing succeeded. The text is cut to 80 characters because the
            // nesting case is over 200,000 characters long.
            ADD_FAILURE() << c.text.substr(0, 80);
        } catch (const MasterJson::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.inError), std::string::npos) << e.what();
        }
    }
    // This id is the largest unsigned 64-bit value, which a signed integer or a double could not
    // hold exactly. The null record stays in the list as a null pointer, so later positions do not
    // shift.
    auto ok = MasterJson::ParseTable<HeroMaster>(R"({"heroList":[{"id":18446744073709551615,"extra":1}, null]})");
    EXPECT_EQ(ok->heroList[0]->id, UINT64_MAX);  // exact, unknown keys ignored
    EXPECT_EQ(ok->heroList[1], nullptr);
}

TEST(MasterDumps, LabelEveryRecord) {
    datatest::MemorySave save;
    datatest::MemoryMasters masters(datatest::CompleteSet());
    MasterManager::Instance().LoadMasters();
    auto& m = MasterManager::Instance();
    std::shared_ptr<const RankMaster> rank;
    // Rank files are fetched by name; the other dumps below come straight from the manager's
    // tables.
    m.TryGetRankMaster("rank_equip", rank);
    struct Case {
        std::string dump;
        // Compared as an exact fragment, tabs and line ends included. The gacha dump separates its
        // fields with carriage returns where the others use newlines.
        const char* contains;
    } cases[] = {
        {m.HeroMaster()->Dump(), "Hero:\nID:100001\n\tName:Hero\n\tGrade:1\n"},
        {m.MinionMaster()->Dump(), "\tLv1Speed:3\n"},
        {m.EquipMaster()->Dump(), "\t\t[Lv002] Atk:20\n"},
        {rank->Dump(), "Id:rank_equip\n\tRank:2\n\t\tRate150\n\t\tMaxLv:10\n\t\t\t"},
        {m.WaveMaster()->Dump(), "ID:1100101\n\tZone:1\n"},
        {m.BossMaster()->Dump(), "skill1: 2\n"},
        {m.QuestMaster()->Dump(), "1-1\n\tBossLv:1\n\tCoin:5\n"},
        {m.AchievementRewardMaster()->Dump(), "Id:1000001\n\tCategory:1\n\tItemCount:3\n"},
        {m.GachaMaster()->Dump(), "GachaData\r\tRank: 1\r\tProb: 90\r"},
    };
    for (const auto& c : cases) EXPECT_NE(c.dump.find(c.contains), std::string::npos) << c.dump;
}
