/*
 * Gives tests their master tables and save file from memory, so no files on disk are needed.
 * CompleteSet builds the tables as JSON and returns them as text by resource path; a test may
 * change a text, then hands the map to MemoryMasters, which answers the loader's reads from it.
 * MemorySave does the like for the save data by swapping the current file store. Both change
 * process-wide state and undo it when destroyed, so two objects of the same class should not
 * overlap: the end of one takes away what the other relies on.
 */
#pragma once
// Small master tables made in the test, served to the loader from memory.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "data/MasterManager.h"
#include "data/MasterResources.h"
#include "data/SaveData.h"
#include "engine/storage/FileStore.h"

namespace datatest {

using Json = nlohmann::json;

// Speed may stay 0 for what does not walk, such as the hero and the sword below. Bosses need more
// than 0, or the master data check reports them.
inline Json Stat(int64_t hp, int64_t atk, int64_t def, int32_t speed = 0) {
    return Json{{"hp", hp}, {"atk", atk}, {"def", def}, {"speed", speed}};
}

// Growth rows: row 0 is never read; each following row multiplies by `factor` per mille.
inline Json Growth(const std::string& id, int rows, int factor) {
    Json list = Json::array();
    // Levels count from 1 while rows count from 0, so dataList[3] is level 4.
    for (int i = 0; i < rows; ++i) list.push_back({{"id", id}, {"lv", i + 1}, {"status", Stat(factor, factor, factor)}});
    return Json{{"id", id}, {"dataList", list}};
}

// Ranks are numbered by position from 1, so the list has no gaps. The rate is a percentage: {{100,
// 10}, {150, 10}} gives rank 1 the plain figures and rank 2 one and a half times as much, both up
// to level 10.
inline Json Ranks(const std::string& id, std::initializer_list<std::pair<int, int>> rateAndMaxLv) {
    Json list = Json::array();
    int rank = 1;
    for (auto [rate, maxLv] : rateAndMaxLv) list.push_back({{"id", id}, {"rank", rank++}, {"rate", rate}, {"maxLv", maxLv}});
    return Json{{"id", id}, {"rankList", list}};
}

// The price grows with the level: with coinPerLv 10, level 1 costs 10 and level 10 costs 100. The
// number of rows can be set, so a test can make a table that ends too early.
inline Json Costs(const std::string& id, int firstLv, int rows, int coinPerLv) {
    Json list = Json::array();
    for (int i = 0; i < rows; ++i) {
        const int lv = firstLv + i;
        // Json::array keeps a list of one entry a list. With bare braces around a single object,
        // some compilers yield the object itself. The one-row tables below use it for the same
        // reason.
        list.push_back({{"id", id}, {"lv", lv}, {"costs", Json::array({{{"resourceId", 1}, {"price", coinPerLv * lv}}})}});
    }
    return Json{{"id", id}, {"costList", list}};
}

// A complete, consistent little set of every table.
inline std::map<std::string, std::string> CompleteSet() {
    // The keys are the very paths the loader asks for. A key spelled differently would count as a
    // missing table.
    std::map<std::string, Json> t;
    // A factor of 1100 turns 100 hit points at level 1 into 110 at level 2, while the 1000 for
    // equipment leaves its figures as they are.
    t["MasterData/GrowUp/growup_character"] = Growth("growup_character", 10, 1100);
    t["MasterData/GrowUp/growup_equip"] = Growth("growup_equip", 10, 1000);
    t["MasterData/Rank/rank_character"] = Ranks("rank_character", {{100, 10}, {150, 10}, {200, 10}});
    t["MasterData/Rank/rank_equip"] = Ranks("rank_equip", {{100, 10}, {150, 10}});
    // Ten rows each, since the rank tables allow level 10 and the check reports a cost table with
    // fewer rows than its users' highest level.
    for (const char* c : {"cost_equip_other", "cost_equip_sword", "cost_hero", "cost_minion", "cost_merge_equip",
                          "cost_merge_minion"})
        t[std::string("MasterData/Costs/") + c] = Costs(c, 1, 10, 10);
    t["MasterData/Resources"] = {{"resourceList", Json::array({{{"id", 1}, {"name", "Coin"}, {"saveKey", "Coin"}}})}};
    // Records name their rank, growth and cost tables by id, so a table renamed above must be
    // renamed here too.
    t["MasterData/Heroes"] = {{"heroList", Json::array({{{"id", 100001}, {"name", "Hero"}, {"rank", 1},
                                                         {"rankId", "rank_character"}, {"lv1Status", Stat(100, 10, 5)},
                                                         {"growUpId", "growup_character"}, {"costId", "cost_hero"}}})}};
    // The slot has to agree with the id: 300001 lies in the sword block, which is slot 0. As the
    // only rank-1 sword it is also the starting sword the check looks for.
    t["MasterData/Equips"] = {{"equipList", Json::array({{{"id", 300001}, {"name", "Sword"}, {"rank", 1},
                                                          {"rankId", "rank_equip"}, {"slot", 0},
                                                          {"growUpId", "growup_equip"}, {"costId", "cost_equip_sword"},
                                                          {"attackRange", 0}, {"lv1Status", Stat(0, 20, 0)}}})}};
    t["MasterData/Minions"] = {{"minionList", Json::array({{{"id", 200001}, {"name", "Imp"}, {"rank", 1},
                                                            {"rankId", "rank_character"}, {"lv1Status", Stat(50, 8, 2, 3)},
                                                            {"growUpId", "growup_character"}, {"costId", "cost_minion"},
                                                            {"attackRange", 1}}})}};
    t["MasterData/Tutorial"] = {{"list", Json::array({{{"id", 700001}, {"text", "Pull!"}}})}};
    // Zone 1, stage 1 is the only quest position, so one row is enough. A quest row added below
    // needs a row here as well.
    t["MasterData/OfflineEarning"] = {{"dataList", Json::array({{{"zone", 1}, {"stage", 1}, {"coin", 10},
                                                                 {"characterExp", 0}, {"equipExp", 0},
                                                                 {"playerExp", 0}, {"equip", 0},
                                                                 {"equipRates", {1, 0, 0, 0, 0}}}})}};
    // This position must also have a row in Waves, or the check reports it.
    t["MasterData/Quest"] = {{"dataList", Json::array({{{"zone", 1}, {"stage", 1}, {"bossLv", 1}, {"coin", 5},
                                                        {"coinEvery", 1}, {"characterExp", 0}, {"equipExp", 0},
                                                        {"playerExp", 0}}})}};
    // Only the second boss has "skills", so the loader meets records both with and without that
    // key.
    t["MasterData/Boss"] = {{"growUpId", "growup_character"},
                            {"rankUpId", "rank_character"},
                            {"bossDataList", Json::array({{{"id", 500001}, {"name", "Slime"},
                                                           {"boss", {{"id", 500001}, {"lv", 1}, {"rank", 1}}},
                                                           {"rankId", "rank_character"}, {"status", Stat(100, 10, 4, 2)},
                                                           {"growUpId", "growup_character"}, {"atkRange", 0}},
                                                          {{"id", 500011}, {"name", "Tutor"},
                                                           {"boss", {{"id", 500011}, {"lv", 1}, {"rank", 1}}},
                                                           {"rankId", "rank_character"}, {"status", Stat(7, 3, 1, 1)},
                                                           {"growUpId", "growup_character"}, {"atkRange", 0},
                                                           {"skills", {1, 2}}}})}};
    t["MasterData/BossBattle"] = {{"bossBattleDatalist", Json::array({{{"zone", 1}, {"stage", 1},
                                                                       {"boss", {{"id", 500001}, {"lv", 1}, {"rank", 1}}}}})}};
    t["MasterData/PlayerLv"] = {{"dataList", Json::array({{{"lv", 1}, {"exp", 10}, {"reward", {{"id", 2}, {"param", 5}}}},
                                                          {{"lv", 2}, {"exp", 20}, {"reward", {{"id", 2}, {"param", 5}}}}})}};
    t["MasterData/Merge"] = {{"mergeList", Json::array({{{"id", 800001}, {"costId", "cost_merge_equip"}}})}};
    // The weights add up to 100, so rank 2 comes up one time in ten. Each must be above 0.
    t["MasterData/Gacha"] = {{"dataList", Json::array({{{"rank", 1}, {"prob", 90}}, {{"rank", 2}, {"prob", 10}}})}};
    t["MasterData/Achievement"] = {{"dataList", Json::array({{{"id", 900001}, {"category", 0}, {"type", 0}, {"param", "1"},
                                                              {"reward", {{"id", 1}, {"param", 10}}}}})}};
    t["MasterData/AchievementReward"] = {{"dataList", Json::array({{{"id", 1000001}, {"category", 1}, {"itemCount", 3},
                                                                    {"rewards", Json::array()}}})}};
    // Joins quest position 1-1 to boss 500001. Changing either the zone or the bossId alone breaks
    // a rule of the check.
    t["MasterData/Waves"] = {{"waveList", Json::array({{{"id", 1100101}, {"zone", 1}, {"wave", 1}, {"sequence", 1},
                                                        {"delay", 0}, {"isBoss", false}, {"bossId", 500001},
                                                        {"lv", 1}, {"rank", 1}, {"spawnPosType", 0}}})}};
    std::map<std::string, std::string> texts;
    // Handed out as text so that the loader's own parsing is tested too, and so that a test can
    // put in text that is not JSON at all.
    for (auto& [k, v] : t) texts[k] = v.dump();
    return texts;
}

// Serves the given texts to the loader while it lives, and empties the manager before and after.
class MemoryMasters {
public:
    explicit MemoryMasters(std::map<std::string, std::string> texts) : texts_(std::move(texts)) {
        Pellmora::MasterManager::Instance().Clear();
        // The source holds a pointer to this object. That is why it cannot be copied and why the
        // destructor must take the source away.
        Pellmora::MasterResources::SetTextSource([this](const std::string& path, std::string* error)
                                                     -> std::optional<std::string> {
            // Counted before the lookup, so requests for missing paths count as well.
            ++reads[path];
            auto it = texts_.find(path);
            if (it == texts_.end()) {
                // The caller may pass no error string. The missing path is then told by the empty
                // result alone.
                if (error) *error = "the resource is missing: " + path;
                return std::nullopt;
            }
            return it->second;
        });
    }
    ~MemoryMasters() {
        // With no source set, the loader goes back to the resources folder.
        Pellmora::MasterResources::SetTextSource(nullptr);
        Pellmora::MasterManager::Instance().Clear();
    }
    MemoryMasters(const MemoryMasters&) = delete;
    MemoryMasters& operator=(const MemoryMasters&) = delete;

    // Changes made here show at the next read, as the source looks into this same map. Tables
    // already loaded stay as they were.
    std::map<std::string, std::string>& Texts() { return texts_; }
    std::map<std::string, int> reads;

private:
    std::map<std::string, std::string> texts_;
};

// A fresh save file in memory for each test.
class MemorySave {
public:
    // Keeps hold of the store in use before this one takes its place, so that the destructor can
    // put it back.
    MemorySave() : storage(std::make_shared<engine::storage::MemoryFileStore>()), previous_(engine::storage::CurrentStore()) {
        // Drops the loaded save first, so nothing read from the earlier store is carried into this
        // one.
        Pellmora::SaveData::ResetForTests();
        engine::storage::SetStore(storage);
    }
    ~MemorySave() {
        Pellmora::SaveData::ResetForTests();
        engine::storage::SetStore(previous_);
    }
    MemorySave(const MemorySave&) = delete;
    MemorySave& operator=(const MemorySave&) = delete;

    // Starts over as a new process would, keeping only what reached storage.
    void Restart() {
        // The same storage object is set again, so written files survive while unsaved changes in
        // memory are lost.
        Pellmora::SaveData::ResetForTests();
        engine::storage::SetStore(storage);
    }
    // The save file's text in storage, if any.
    std::optional<std::string> Text() const {
        auto r = storage->Read("save.json");
        // A missing file and a failed read both give an empty result.
        if (r.status != engine::storage::ReadResult::Status::Ok) return std::nullopt;
        return r.bytes;
    }
    // Plants the save file's text in storage and starts over on it.
    void Plant(const std::string& text) {
        // The restart has to follow, or save data already in memory would hide the new text.
        storage->Put("save.json", text);
        Restart();
    }
    // The count belongs to the storage object, which Restart keeps.
    int Writes() const { return storage->WriteCount("save.json"); }

    std::shared_ptr<engine::storage::MemoryFileStore> storage;

private:
    std::shared_ptr<engine::storage::IFileStore> previous_;
};

}  // namespace datatest
