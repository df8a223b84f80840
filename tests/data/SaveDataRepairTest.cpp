// What each mend of a damaged save leaves, over the small fixture tables (zones 1 and 2 of three
// waves; minions 200001-200003 and 200013 of ranks 1-5 up to level 10; items of ranks 1-2).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/MasterManager.h"
#include "data/MasterResources.h"
#include "data/SaveData.h"
#include "data/SaveDataRepair.h"
#include "data/SaveDataTeam.h"
#include "engine/log/Log.h"
#include "support/Harness.h"

namespace {

namespace SaveData = Pellmora::SaveData;
using Json = nlohmann::json;
using Progress = SaveData::Progress;

// Builds damaged saves as JSON, has them read and mended the way a start of the game would, then
// compares the resulting save state with what should remain. Entry and Unit shape the stored
// values; the fixture loads the small tables first, because most mends are judged against them.
// Each save then goes through Mend into process-wide state, which the tests read back through the
// accessors. That state must be reset between saves, or one case would leak into the next.
Json Entry(const char* type, Json value) { return Json{{"type", type}, {"value", std::move(value)}}; }
// The default level 5 and rank 2 are within the fixture ranges, so a unit built without them can
// only be mended for its ids.
Json Unit(const std::string& ownId, uint64_t id, int lv = 5, int rank = 2) {
    return Json{{"ownId", ownId}, {"id", id}, {"lv", lv}, {"rank", rank}, {"exp", 0}};
}

class SaveRepairTest : public ::testing::Test {
protected:
    // The text source has to be set before LoadMasters reads through it, and the tables must be in
    // place before Mend runs.
    void SetUp() override {
        SaveData::ResetForTests();
        Pellmora::MasterManager::Instance().Clear();
        Pellmora::MasterResources::SetTextSource(Pellmora::MasterResources::DirectorySource(PELLMORA_FIXTURES_DIR));
        Pellmora::MasterManager::Instance().LoadMasters();
    }
    // The save state, text source and tables outlive the fixture object, so they are put back here
    // for whatever test runs next.
    void TearDown() override {
        SaveData::ResetForTests();
        Pellmora::MasterResources::SetTextSource(nullptr);
        Pellmora::MasterManager::Instance().Clear();
    }
    // The save read at start-up and mended; gives how many mends were made.
    int Mend(const Json& save) {
        h.Store().Put("save.json", save.dump());
        // Forgets the save of an earlier call, since one test may call Mend many times. The store
        // is then set before Initialize, which reads the text just put there.
        SaveData::ResetForTests();
        engine::storage::SetStore(h.StorePtr());
        SaveData::Initialize();
        return SaveData::Repair::Run();
    }
    // An empty place becomes "-", so the index in the result is still the place's number.
    static std::vector<std::string> OwnIds(const std::vector<SaveData::LvEntityPtr>& list) {
        std::vector<std::string> ids;
        for (const auto& e : list) ids.push_back(e ? e->ownId : "-");
        return ids;
    }
    test::Harness h;
};

TEST_F(SaveRepairTest, PositionsComeBackToWhatThePlayerReached) {
    // The tables end at 2-3, and the wave before 2-1 is 1-3. A position beyond the tables falls
    // back to the best, or to 1-1 when the best is 0-0. An impossible best is rebuilt from the
    // rest: at 2-1 with 1-3 rewarded, 99-99 becomes 2-1. Rewarded may equal the best or trail it
    // by one wave: with best 2-3, 1-1 rises to 2-2, while 2-3 stays.
    struct Case {
        const char* name;
        Progress at, best, rewarded;
        Progress atAfter, bestAfter, rewardedAfter;
    } cases[] = {
        {"sound", {2, 2}, {2, 2}, {2, 1}, {2, 2}, {2, 2}, {2, 1}},
        {"after the last wave, round again", {1, 1}, {2, 3}, {2, 3}, {1, 1}, {2, 3}, {2, 3}},
        {"position past the tables", {9, 9}, {2, 2}, {2, 1}, {2, 2}, {2, 2}, {2, 1}},
        {"wave past its zone", {1, 7}, {1, 3}, {1, 2}, {1, 3}, {1, 3}, {1, 2}},
        {"nothing reached yet", {5, 5}, {0, 0}, {0, 0}, {1, 1}, {0, 0}, {0, 0}},
        {"best past the tables, from what else the save shows", {2, 1}, {99, 99}, {1, 3}, {2, 1}, {2, 1}, {1, 3}},
        {"best negative", {1, 2}, {-1, -1}, {1, 1}, {1, 2}, {1, 2}, {1, 1}},
        {"rewarded past the best", {1, 3}, {1, 3}, {2, 3}, {1, 3}, {1, 3}, {1, 3}},
        {"rewarded past the tables", {1, 3}, {1, 3}, {99, 99}, {1, 3}, {1, 3}, {1, 3}},
        {"rewarded far behind: the waves on the way were paid", {2, 3}, {2, 3}, {1, 1}, {2, 3}, {2, 3}, {2, 2}},
        {"best at a zone's first wave", {2, 1}, {2, 1}, {0, 0}, {2, 1}, {2, 1}, {1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto progress = [](Progress p) { return Json{{"Zone", p.Zone}, {"Wave", p.Wave}}; };
        const int mends = Mend({{"InstallVersion", Entry("string", "0.1.0")},
                                {"QuestZone", Entry("int", c.at.Zone)},
                                {"QuestStage", Entry("int", c.at.Wave)},
                                {"BestWaveProgress", Entry("Progress", progress(c.best))},
                                {"MaxRewardedProgress", Entry("Progress", progress(c.rewarded))}});
        EXPECT_EQ(Progress(SaveData::QuestZone(), SaveData::QuestStage()), c.atAfter);
        EXPECT_EQ(SaveData::BestProgress(), c.bestAfter);
        EXPECT_EQ(SaveData::MaxRewardedProgress(), c.rewardedAfter);
        // Ties the count to real changes: a sound save must report no mends, and an altered one at
        // least one.
        const bool changed = c.at != c.atAfter || c.best != c.bestAfter || c.rewarded != c.rewardedAfter;
        EXPECT_EQ(mends > 0, changed);
    }
}

TEST_F(SaveRepairTest, EachUnitIsOwnedOncePlacedOnceAndKnownToTheTables) {
    const Json owned = Json::array({
        Unit("a", 200001),
        Unit("a", 200001),           // a second copy of a: dropped
        Unit("a", 200002),           // another unit under a's own id: a new own id
        Unit("", 200003),            // no own id: given one
        Unit("x", 209999),           // unknown to the tables: dropped
        Unit("y", 300001),           // an item among the minions: dropped
        Unit("low", 200002, -3, 0),  // level and rank brought into range
        Unit("high", 200002, 99, 9),
    });
    // The level 10 and rank 5 given for low differ from the owned unit on purpose, to show which
    // of the two copies wins.
    const Json places = Json::array({Unit("a", 200001), Unit("a", 200001), Unit("ghost", 200001), Unit("x", 209999),
                                     Unit("low", 200002, 10, 5), nullptr, nullptr, nullptr});
    // Must exist before Mend, so that it hears the warnings.
    engine::log::Capture logs;
    const int mends = Mend({{"InstallVersion", Entry("string", "0.1.0")},
                            {"PossessionMinions", Entry("LvEntity[]", owned)},
                            {"MinionSlot", Entry("LvEntity[]", places)}});

    const auto& minions = SaveData::Team::PossessionMinionList();
    // Eight went in and three were dropped: the second copy of a, x and y. The survivors keep
    // their order, so the indexes below follow the input.
    ASSERT_EQ(minions.size(), 5u);
    EXPECT_EQ(minions[0]->ownId, "a");
    EXPECT_EQ(minions[1]->id, 200002u);
    EXPECT_NE(minions[1]->ownId, "a");
    EXPECT_EQ(minions[2]->id, 200003u);
    EXPECT_FALSE(minions[2]->ownId.empty());
    EXPECT_EQ(minions[3]->ownId, "low");
    EXPECT_EQ(minions[3]->lv, 1);
    EXPECT_EQ(minions[3]->rank, 1);
    EXPECT_EQ(minions[4]->lv, 10);
    EXPECT_EQ(minions[4]->rank, 5);
    // a stays on its first place only; the ghost and the unknown unit go; low's place shows low
    // as it is owned.
    EXPECT_EQ(OwnIds(SaveData::Team::PlaceMinionList()), (std::vector<std::string>{"a", "-", "-", "-", "low", "-", "-", "-"}));
    EXPECT_EQ(SaveData::Team::PlaceMinionList()[4]->lv, 1);
    // One warning for each mend, each naming its key.
    EXPECT_EQ(logs.Count(engine::log::Level::Warning), mends + 1);  // and one line that sums them up
    // The sum fits one mend per unit or place touched. Seven are owned units: three dropped, two
    // given own ids, low and high, whose level and rank count together. Four are places: the
    // second a, ghost, x, and low brought in line with its owned unit.
    EXPECT_EQ(mends, 11);
    for (const auto& e : logs.Entries()) {
        // The summing-up line names no key, so it is left out by its word "mended".
        if (e.level != engine::log::Level::Warning || e.text.find("mended") != std::string::npos) continue;
        EXPECT_TRUE(e.text.find("\"PossessionMinions\"") != std::string::npos || e.text.find("\"MinionSlot\"") != std::string::npos)
            << e.text;
    }

    // Mended once, the save stays mended.
    ASSERT_TRUE(SaveData::Save());
    // Mend is not used here, as it would write the damaged save over the one just stored.
    SaveData::ResetForTests();
    engine::storage::SetStore(h.StorePtr());
    SaveData::Initialize();
    EXPECT_EQ(SaveData::Repair::Run(), 0);
}

TEST_F(SaveRepairTest, UnknownIdsAndNumbersOutOfRangeGo) {
    engine::log::Capture logs;
    Mend({{"InstallVersion", Entry("string", "0.1.0")},
          {"PlayerLevel", Entry("int", 999)},
          {"HeroLv", Entry("int", -4)},
          {"Coin", Entry("int", -50)},
          {"QuestStage", Entry("bool", true)},
          {"OfflineEarningEquipList", Entry("pair<ulong,int>[]", Json::array({{399999, 1}, {310001, 0}, {310002, 2}}))},
          {"AchievementCompleteList", Entry("ulong[]", Json::array({900001, 123, 900001}))},
          {"AchievementRewardCompleteList", Entry("ulong[]", Json::array({456}))},
          {"MainAchievementCounter", Entry("map<string,int>", Json{{"LogIn", -4}, {"Nonsense", 3}, {"ZoneClear", 2}})}});
    EXPECT_EQ(SaveData::PlayerLevel(), 12);
    EXPECT_EQ(SaveData::Team::HeroLv(), 1);
    EXPECT_EQ(SaveData::GetUserResource(Pellmora::UserResourceType::Coin), 0);
    // A bool stored under an int key is not taken as it stands: the stage reads 1 and the key gets
    // a warning.
    EXPECT_EQ(SaveData::QuestStage(), 1);
    // An unknown id loses its whole pair, while a known id with rank 0 is kept and raised to rank
    // 1.
    EXPECT_EQ(SaveData::OfflineEarningEquipList(), (SaveData::IdRankList{{310001, 1}, {310002, 2}}));
    // 123 is unknown and goes; the repeated 900001 is kept once.
    EXPECT_EQ(SaveData::AchievementCompleteList(), std::vector<uint64_t>{900001});
    EXPECT_TRUE(SaveData::AchievementRewardCompleteList().empty());
    // A negative counter is raised to 0, but a name the game does not know is removed.
    EXPECT_EQ(SaveData::MainAchievementCounter(), (SaveData::CounterMap{{"LogIn", 0}, {"ZoneClear", 2}}));
    for (const char* key : {"PlayerLevel", "HeroLv", "Coin", "QuestStage", "OfflineEarningEquipList", "AchievementCompleteList",
                            "AchievementRewardCompleteList", "MainAchievementCounter"})
        EXPECT_TRUE(logs.Contains(std::string("[SaveData] \"") + key + "\"", engine::log::Level::Warning)) << key;
}

TEST_F(SaveRepairTest, MissingTablesJudgeNothing) {
    // Undoes the load made in SetUp. Mend does not load the tables again, so the repair runs with
    // none.
    Pellmora::MasterManager::Instance().Clear();
    const Json owned = Json::array({Unit("a", 209999), Unit("b", 300001)});
    EXPECT_EQ(Mend({{"InstallVersion", Entry("string", "0.1.0")},
                    {"QuestZone", Entry("int", 9)},
                    {"PossessionMinions", Entry("LvEntity[]", owned)}}),
              0);
    // Ids 209999 and 300001 are dropped when the tables are loaded, so keeping both here shows
    // that an absent table is not read as "unknown id".
    EXPECT_EQ(SaveData::Team::PossessionMinionList().size(), 2u) << "a broken install costs no unit";
    EXPECT_EQ(SaveData::QuestZone(), 9);
}

}  // namespace
