/*
 * Loads the master tables from in-memory texts and checks what the shared MasterManager instance
 * then holds and logs. The loading tests take the complete fixture set, some of them edit or
 * remove a text first, and keep a MemoryMasters object alive while LoadMasters runs. Where log
 * output matters, a Capture is opened before the load so that it sees the messages. The other
 * tests drive a small dictionary subclass directly, look tables up after Clear, and probe the path
 * rules of the directory-backed source.
 */
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "engine/log/Log.h"

using namespace Pellmora;
using datatest::Json;

TEST(MasterManager, LoadsEveryTableOfACompleteSet) {
    datatest::MemoryMasters masters(datatest::CompleteSet());
    engine::log::Capture logs;
    MasterManager::Instance().LoadMasters();
    auto& m = MasterManager::Instance();
    EXPECT_EQ(logs.Count(engine::log::Level::Warning), 0);
    EXPECT_TRUE(m.HeroMaster() && m.EquipMaster() && m.MinionMaster() && m.MergeMaster() && m.ResourceMaster() &&
                m.PlayerLvMaster() && m.OfflineEarningMaster() && m.TutorialMaster() && m.GachaMaster() &&
                m.AchievementMaster() && m.AchievementRewardMaster() && m.QuestMaster() && m.BossMaster() &&
                m.BossBattleMaster() && m.WaveMaster());

    // Files are found by file name alone.
    std::shared_ptr<const CostMaster> cost;
    EXPECT_TRUE(m.TryGetCostMaster("cost_hero", cost));
    EXPECT_FALSE(m.TryGetCostMaster("MasterData/Costs/cost_hero", cost));
    // The pointer still held the cost_hero table from the successful call, so null here shows that
    // a failed lookup clears its out argument instead of leaving the old table in it.
    EXPECT_EQ(cost, nullptr);
    EXPECT_TRUE(m.TryGetHeroCostMaster(cost));
    EXPECT_EQ(cost->id, "cost_hero");
    std::shared_ptr<const RankMaster> rank;
    EXPECT_TRUE(m.TryGetHeroRankMaster(rank));
    // These two lookups take a record id and find the cost table that belongs to it; an id that
    // leads to no table, such as 200099, gives false.
    EXPECT_TRUE(m.TryGetMinionCostMaster(200001, cost));
    EXPECT_FALSE(m.TryGetMinionCostMaster(200099, cost));
    EXPECT_TRUE(m.TryGetEquipCostMaster(300001, cost));
    EXPECT_EQ(m.MinionMaster()->GetDataById(200001)->GetCostData(3)->lv, 3);
}

TEST(MasterManager, AMissingTableIsLoggedOnceAndTheRestLoads) {
    auto texts = datatest::CompleteSet();
    texts.erase("MasterData/Quest");
    datatest::MemoryMasters masters(texts);
    engine::log::Capture logs;
    MasterManager::Instance().LoadMasters();
    EXPECT_EQ(MasterManager::Instance().QuestMaster(), nullptr);
    EXPECT_EQ(logs.Count(engine::log::Level::Warning), 1);
    EXPECT_TRUE(logs.Contains("MasterData/Quest"));
    EXPECT_TRUE(MasterManager::Instance().BossMaster());
    EXPECT_TRUE(MasterManager::Instance().WaveMaster());
}

TEST(MasterManager, BrokenTablesAndRecordsAreLoggedAndSkipped) {
    struct Case {
        const char* name;
        std::string path;
        // Edits the parsed table before it is written back. When null, the whole text is replaced
        // by something that does not parse.
        std::function<void(Json&)> breakIt;
        // A fragment looked for in the captured log. The growth case edits a growth file yet
        // expects hero 100001 in the message, because the failure appears while that hero's levels
        // are built from it.
        const char* logText;
    } cases[] = {
        {"invalid text", "MasterData/Gacha", nullptr, "LoadGachaMasters"},
        {"growth row without status", "MasterData/GrowUp/growup_character",
         [](Json& j) { j["dataList"][2]["status"] = nullptr; }, "[LoadHeroMasters][Failed] 100001\n"},
        {"missing growth file", "MasterData/Minions", [](Json& j) { j["minionList"][0]["growUpId"] = "nope"; },
         "[SetupStatusTable] Could not found grow up master. [nope]."},
        {"empty boss list", "MasterData/Boss", [](Json& j) { j["bossDataList"] = Json::array(); }, "[LoadBossMasters]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto texts = datatest::CompleteSet();
        if (c.breakIt) {
            Json j = Json::parse(texts[c.path]);
            c.breakIt(j);
            texts[c.path] = j.dump();
        } else {
            texts[c.path] = "{ not json";
        }
        datatest::MemoryMasters masters(texts);
        engine::log::Capture logs;
        MasterManager::Instance().LoadMasters();
        // The first captured entry is printed on failure; the empty test keeps front() from being
        // called on an empty list.
        EXPECT_TRUE(logs.Contains(c.logText)) << (logs.Entries().empty() ? "" : logs.Entries().front().text);
        EXPECT_TRUE(MasterManager::Instance().WaveMaster());  // loading went on to the end
    }
}

TEST(MasterManager, AFailingHeroBuildDoesNotStopTheNextHero) {
    auto texts = datatest::CompleteSet();
    Json heroes = Json::parse(texts["MasterData/Heroes"]);
    // The second hero copies the first but takes its levels from growup_equip, which stays intact.
    // Breaking growup_character therefore stops 100001 only.
    Json second = heroes["heroList"][0];
    second["id"] = 100002;
    second["growUpId"] = "growup_equip";
    heroes["heroList"].push_back(second);
    texts["MasterData/Heroes"] = heroes.dump();
    Json broken = Json::parse(texts["MasterData/GrowUp/growup_character"]);
    broken["dataList"][1]["status"] = nullptr;
    texts["MasterData/GrowUp/growup_character"] = broken.dump();
    datatest::MemoryMasters masters(texts);
    engine::log::Capture logs;
    MasterManager::Instance().LoadMasters();
    EXPECT_TRUE(logs.Contains("[LoadHeroMasters][Failed] 100001\n"));
    // Ten levels show that 100002 was built in full, after the hero before it in the list had
    // failed.
    EXPECT_EQ(MasterManager::Instance().HeroMaster()->GetDataById(100002)->_statusList.size(), 10u);
}

namespace {
class TestCosts final : public MasterDictionary<CostMaster> {
public:
    // Set by the test before each Load, so one dictionary can be loaded with different path lists.
    std::vector<std::string> paths;
    std::vector<std::string> PathTableInResources() const override { return paths; }
    std::string MasterContainFolderPath() const override { return "MasterData/Costs/"; }
};
}  // namespace

TEST(MasterDictionary, BlankPathsAreSkippedAndFailuresReported) {
    datatest::MemoryMasters masters(datatest::CompleteSet());
    TestCosts dict;
    dict.paths = {"", "   ", "MasterData/Costs/cost_hero"};
    EXPECT_TRUE(dict.Load());
    // Only the one real path was read: the empty and the whitespace-only entries cost no read and
    // do not turn the result of Load to false.
    EXPECT_EQ(masters.reads.size(), 1u);
    std::shared_ptr<const CostMaster> found;
    EXPECT_TRUE(dict.TryGetMaster("cost_hero", found));
    EXPECT_FALSE(dict.TryGetMaster("", found));

    // The failing path comes first on purpose. Load returns false if one file fails, but it still
    // has to reach cost_minion behind it.
    dict.paths = {"MasterData/Costs/missing", "MasterData/Costs/cost_minion"};
    engine::log::Capture logs;
    EXPECT_FALSE(dict.Load());
    EXPECT_TRUE(dict.TryGetMaster("cost_minion", found));  // a failing file does not stop the others
    EXPECT_EQ(dict.PathToId("MasterData/Costs/cost_hero"), "cost_hero");
}

TEST(MasterManager, LoadingTwiceGivesTheSameTablesAndKeepsHeldRecordsAlive) {
    datatest::MemoryMasters masters(datatest::CompleteSet());
    auto& m = MasterManager::Instance();
    m.LoadMasters();
    // The shared pointers taken here keep the first load's record alive across the second load.
    auto heldMinion = m.MinionMaster()->GetDataById(200001);
    auto heldRow = heldMinion->GetRank1StatusByLv(5);
    const auto before = heldRow->ToString();
    m.LoadMasters();
    EXPECT_EQ(heldMinion->GetRank1StatusByLv(5)->ToString(), before);  // the old record is still whole
    auto fresh = m.MinionMaster()->GetDataById(200001);
    // Comparing addresses is reliable because the old record is still held, so its memory cannot
    // have been reused for the new one.
    EXPECT_NE(fresh, heldMinion);
    EXPECT_EQ(fresh->GetRank1StatusByLv(5)->ToString(), before);
    EXPECT_EQ(m.MinionMaster()->minionList.size(), 1u);
    EXPECT_EQ(m.WaveMaster()->GetDataListByWave(1)->size(), 1u);  // the index was rebuilt, not doubled
}

TEST(MasterManager, LookupsBeforeLoadingFindNothing) {
    // The instance is shared by all tests in the process, so tables from an earlier load have to
    // be dropped first.
    MasterManager::Instance().Clear();
    std::shared_ptr<const GrowUpMaster> g;
    EXPECT_FALSE(MasterManager::Instance().TryGetGrowUpMaster("growup_character", g));
    std::shared_ptr<const RankMaster> r;
    EXPECT_FALSE(MasterManager::Instance().TryGetHeroRankMaster(r));
    EXPECT_EQ(MasterManager::Instance().HeroMaster(), nullptr);
}

TEST(MasterResources, DirectorySourceStaysInsideItsFolder) {
    auto source = MasterResources::DirectorySource(PELLMORA_RESOURCES_DIR);
    std::string error;
    EXPECT_TRUE(source("MasterData/Gacha", &error).has_value());
    // Covers a leading parent step, an absolute path, a parent step in the middle, an empty path
    // and a backslash. Each has to be refused with a reason.
    for (const char* bad : {"../CMakeLists", "/etc/passwd", "MasterData/../../CMakeLists", "", "MasterData\\Gacha"}) {
        // Cleared on every round, so a non-empty text below was written by this call and not left
        // from the previous path.
        error.clear();
        EXPECT_FALSE(source(bad, &error).has_value()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // A well-formed path with no file behind it also gives no value.
    EXPECT_FALSE(source("MasterData/Nothing", &error).has_value());
}
