/*
 * Checks the master data rules by running them over tables held in memory, and once over the
 * tables the game ships with. Most tests start from a small complete set of JSON texts, damage a
 * copy of it, and search the printed report for the expected line. The small set itself breaks
 * some rules, so a nonzero code alone proves little and the wording of the line is what counts.
 * Tables and their text source are global, so each run has to install its own and leave none
 * behind for the next.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "DataFixture.h"
#include "data/MasterDataCheck.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

using namespace Pellmora;
using datatest::Json;

namespace {

// Runs the check over the given texts and returns the whole printed report. The exit code goes
// through the pointer, which must not be null. The masters object has to live until Run is done,
// as it is what supplies the texts.
std::string RunCheck(const std::map<std::string, std::string>& texts, int* code) {
    datatest::MemoryMasters masters(texts);
    std::ostringstream out;
    *code = MasterDataCheck::Run(out);
    return out.str();
}

// Parses one table, lets the caller change it, and writes it back as text. at() throws for a path
// that is not in the set, so a mistyped table name fails loudly and adds no new entry. The text
// must still be valid JSON, so a case that wants an unreadable table writes to the map directly.
void Edit(std::map<std::string, std::string>& texts, const std::string& path, const std::function<void(Json&)>& fn) {
    Json j = Json::parse(texts.at(path));
    fn(j);
    texts[path] = j.dump();
}

}  // namespace

// Each case makes one change and names the line it must cause. Other lines may appear as well,
// both from the change and from the gaps of the small set, so the report is searched and not
// compared as a whole.
TEST(MasterDataCheck, EachBrokenRuleGetsItsOwnLine) {
    struct Case {
        const char* name;
        // Takes the whole set and not one table, because some cases remove a table or replace its
        // text altogether.
        std::function<void(std::map<std::string, std::string>&)> breakIt;
        // Any part of the report that identifies the rule. For the unreadable table it stops after
        // the loader's name, which leaves the parser's own message out of the test.
        const char* line;
    } cases[] = {
        {"item slot against its id",
         [](auto& t) { Edit(t, "MasterData/Equips", [](Json& j) { j["equipList"][0]["slot"] = 2; }); },
         "broken: MasterData/Equips: item 300001 has slot 2 but its id says 0"},
        {"minion outside its block",
         [](auto& t) { Edit(t, "MasterData/Minions", [](Json& j) { j["minionList"][0]["id"] = 300500; }); },
         "broken: MasterData/Minions: id 300500 is outside its id block"},
        {"missing named file",
         [](auto& t) { Edit(t, "MasterData/Heroes", [](Json& j) { j["heroList"][0]["costId"] = "cost_none"; }); },
         "broken: hero 100001: cost file \"cost_none\" does not exist"},
        {"gap in a rank file",
         [](auto& t) { Edit(t, "MasterData/Rank/rank_equip", [](Json& j) { j["rankList"][1]["rank"] = 3; }); },
         "broken: rank file rank_equip: row 1 should be rank 2"},
        {"cost file too short",
         [](auto& t) { t["MasterData/Costs/cost_minion"] = datatest::Costs("cost_minion", 1, 4, 10).dump(); },
         "broken: minion 200001: cost file cost_minion has 4 rows for a highest level of 10"},
        {"quest position without waves",
         [](auto& t) { Edit(t, "MasterData/Waves", [](Json& j) { j["waveList"][0]["zone"] = 2; }); },
         "broken: MasterData/Waves: no wave rows for quest position 1-1"},
        {"unknown boss",
         [](auto& t) { Edit(t, "MasterData/Waves", [](Json& j) { j["waveList"][0]["bossId"] = 500999; }); },
         "broken: MasterData/Waves: row 1100101 names boss 500999, which no boss record has"},
        {"no offline row",
         [](auto& t) { Edit(t, "MasterData/OfflineEarning", [](Json& j) { j["dataList"][0]["stage"] = 2; }); },
         "broken: MasterData/OfflineEarning: no row for best progress 1-1"},
        {"zero gacha weight",
         [](auto& t) { Edit(t, "MasterData/Gacha", [](Json& j) { j["dataList"][1]["prob"] = 0; }); },
         "broken: MasterData/Gacha: rank 2 has a weight that is not positive"},
        {"gacha weights whose sum overflows 32 bits",
         [](auto& t) {
             // Twice 2147483647 is 4294967294. Added up in a signed 32-bit integer this would wrap
             // to -2 and pass as a small total, so the expected line also proves that the sum is
             // made in a wider type. In the next case one such weight plus the untouched 90 gives
             // 2147483737, which is again past the signed range.
             Edit(t, "MasterData/Gacha", [](Json& j) {
                 j["dataList"][0]["prob"] = 2147483647;
                 j["dataList"][1]["prob"] = 2147483647;
             });
         },
         "broken: MasterData/Gacha: the weights add up to 4294967294, more than the 1048576 a draw can hold"},
        {"one gacha weight past what a draw holds",
         [](auto& t) { Edit(t, "MasterData/Gacha", [](Json& j) { j["dataList"][1]["prob"] = 2147483647; }); },
         "broken: MasterData/Gacha: the weights add up to 2147483737, more than the 1048576 a draw can hold"},
        {"gacha rank 0",
         [](auto& t) { Edit(t, "MasterData/Gacha", [](Json& j) { j["dataList"][1]["rank"] = 0; }); },
         "broken: MasterData/Gacha: a row has rank 0; ranks start at 1"},
        {"starting sword of another rank",
         [](auto& t) { Edit(t, "MasterData/Equips", [](Json& j) { j["equipList"][0]["rank"] = 2; }); },
         "broken: MasterData/Equips: the starting sword 300001 (a rank-1 sword) is missing"},
        {"missing table", [](auto& t) { t.erase("MasterData/Merge"); }, "broken: MasterData/Merge did not load"},
        {"unreadable table", [](auto& t) { t["MasterData/Quest"] = std::string("{"); }, "broken: [LoadQuestMasters]"},
        {"a record without a key it needs",
         [](auto& t) { Edit(t, "MasterData/Waves", [](Json& j) { j["waveList"][0].erase("delay"); }); },
         "broken: [LoadWaveMasters] MasterData/Waves: waveList[0] (id 1100101): delay is missing"},
        {"negative weight",
         [](auto& t) { Edit(t, "MasterData/OfflineEarning", [](Json& j) { j["dataList"][0]["equipRates"][1] = -5; }); },
         "broken: MasterData/OfflineEarning: 1-1: equipRates[1] is -5, which must be at least 0"},
        {"free level-up",
         [](auto& t) { Edit(t, "MasterData/Costs/cost_hero", [](Json& j) { j["costList"][0]["costs"][0]["price"] = 0; }); },
         "broken: cost file cost_hero: lv 1: costs[0].price is 0, which must be more than 0"},
        {"level needing no experience",
         [](auto& t) { Edit(t, "MasterData/PlayerLv", [](Json& j) { j["dataList"][0]["exp"] = 0; }); },
         "broken: MasterData/PlayerLv: lv 1: exp is 0, which must be more than 0"},
        {"negative delay",
         [](auto& t) { Edit(t, "MasterData/Waves", [](Json& j) { j["waveList"][0]["delay"] = -1; }); },
         "broken: MasterData/Waves: id 1100101: delay is -1, which must be at least 0"},
        {"attacker of level 0",
         [](auto& t) { Edit(t, "MasterData/Waves", [](Json& j) { j["waveList"][0]["lv"] = 0; }); },
         "broken: MasterData/Waves: id 1100101: lv is 0, which must be more than 0"},
        {"defender without hit points",
         [](auto& t) { Edit(t, "MasterData/Minions", [](Json& j) { j["minionList"][0]["lv1Status"]["hp"] = 0; }); },
         "broken: MasterData/Minions: id 200001: lv1Status.hp is 0, which must be more than 0"},
        {"attacker that cannot walk",
         [](auto& t) { Edit(t, "MasterData/Boss", [](Json& j) { j["bossDataList"][0]["status"]["speed"] = 0; }); },
         "broken: MasterData/Boss: id 500001: status.speed is 0, which must be more than 0"},
        {"growth that wipes a figure out",
         [](auto& t) { Edit(t, "MasterData/GrowUp/growup_character", [](Json& j) { j["dataList"][3]["status"]["hp"] = 0; }); },
         "broken: growth file growup_character: lv 4: status.hp is 0, which must be more than 0"},
        {"amount at the 32-bit maximum",
         [](auto& t) { Edit(t, "MasterData/Quest", [](Json& j) { j["dataList"][0]["coin"] = 2147483647; }); },
         "broken: MasterData/Quest: 1-1: coin is 2147483647, the largest 32-bit amount; it must be smaller"},
        {"unknown reward",
         [](auto& t) { Edit(t, "MasterData/PlayerLv", [](Json& j) { j["dataList"][1]["reward"]["id"] = 200099; }); },
         "broken: MasterData/PlayerLv: lv 2: reward.id 200099 is neither a resource nor a minion or equipment of the "
         "tables"},
        {"duplicate id",
         [](auto& t) {
             // Appends an exact copy of the first record, so every field is valid by itself and
             // only the shared id can be reported.
             Edit(t, "MasterData/Minions", [](Json& j) { j["minionList"].push_back(j["minionList"][0]); });
         },
         "broken: MasterData/Minions: id 200001 is used by 2 records"},
        {"empty quest table",
         [](auto& t) { Edit(t, "MasterData/Quest", [](Json& j) { j["dataList"] = Json::array(); }); },
         "broken: MasterData/Quest has no rows; the battle has no position to start from"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh set for every case, so that one case's damage cannot cause or hide the line of
        // another.
        auto texts = datatest::CompleteSet();
        c.breakIt(texts);
        int code = 0;
        const auto out = RunCheck(texts, &code);
        // The code is 1 however many rules are broken; it is not a count.
        EXPECT_EQ(code, 1);
        // On a failure the whole report is printed, which shows how the line was actually worded.
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
    }
}

// Reads the report for an undamaged small set: one count per table, including each cost file by
// its own path, followed by what the set lacks.
TEST(MasterDataCheck, CountsEveryTable) {
    int code = 0;
    const auto out = RunCheck(datatest::CompleteSet(), &code);
    EXPECT_NE(out.find("table MasterData/Heroes: 1 records"), std::string::npos) << out;
    EXPECT_NE(out.find("table MasterData/Costs/cost_hero: 10 records"), std::string::npos);
    EXPECT_NE(out.find("table MasterData/Waves: 1 records"), std::string::npos);
    // The small set lacks most tutorial rows and resources, and says so.
    EXPECT_NE(out.find("broken: MasterData/Tutorial: no row for step 700002 (SwordPull2)"), std::string::npos);
    EXPECT_NE(out.find("broken: MasterData/Resources: no row for resource 8"), std::string::npos);
    // Even without any damage the small set does not pass, so a code of 0 can only be tested with
    // the full tables, as the next test does.
    EXPECT_EQ(code, 1);
}

// The one run that must end with code 0. A failure here means that a shipped table breaks a rule,
// and the printed report says which.
TEST(MasterDataCheck, TheShippedMasterDataKeepsEveryRule) {
    engine::resources::SetRoot(PELLMORA_RESOURCES_DIR);
    // With no text source installed, the tables are read through the engine's resources, whose
    // root was set just above.
    MasterResources::SetTextSource(nullptr);
    std::ostringstream out;
    const int code = MasterDataCheck::Run(out);
    // Both globals are put back before the result is checked, so later tests see neither the
    // shipped tables nor this root, whatever the outcome.
    MasterManager::Instance().Clear();
    engine::resources::SetRoot({});
    EXPECT_EQ(code, 0) << out.str();
}

// The rules are reported in two ways, printed by Run and logged as warnings by LogBrokenRules. The
// test holds them together: every warning must appear in the printed report with the same wording.
TEST(MasterDataCheck, TheStartUpLogsTheSameLinesAsTheCheck) {
    auto texts = datatest::CompleteSet();
    // Adds one broken rule whose text is known, so the comparison does not rest only on the gaps
    // of the small set.
    Edit(texts, "MasterData/Waves", [](Json& j) { j["waveList"][0]["delay"] = -1; });
    int code = 0;
    const auto out = RunCheck(texts, &code);
    // The masters that RunCheck installed ended with that call, so the same texts are installed
    // and loaded again for the second route.
    datatest::MemoryMasters masters(texts);
    MasterManager::Instance().LoadMasters();
    // Capturing starts only after the load, so messages from loading are not counted as broken
    // rules.
    engine::log::Capture logs;
    const int broken = MasterDataCheck::LogBrokenRules();
    EXPECT_GT(broken, 0);
    // One warning for each broken rule, and no other warnings in between.
    EXPECT_EQ(logs.Count(engine::log::Level::Warning), broken);
    for (const auto& e : logs.Entries()) {
        // Cuts off the log's prefix, because the printed report marks its lines with "broken: "
        // instead. The newline added in the search makes the rule match up to the end of its
        // printed line, so a shortened warning would not pass.
        const std::string rule = e.text.substr(std::string("[MasterData] ").size());
        EXPECT_NE(out.find(rule + "\n"), std::string::npos) << rule;
    }
    EXPECT_TRUE(logs.Contains("MasterData/Waves: id 1100101: delay is -1, which must be at least 0"));
}
