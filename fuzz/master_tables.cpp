// The master tables as a damaged build or a modder may ship them. The first byte picks the
// table, the rest is its text; every other table is the small complete test set. Loading all
// of them, checking them as --check-data does and looking records up the way the rules do
// must never crash or hang.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "data/MasterDataCheck.h"
#include "data/MasterManager.h"
#include "data/MasterResources.h"

namespace {

using namespace Pellmora;

// The first input byte indexes this list modulo its length, 25, so byte 26 picks entry 1.
// Reordering or inserting entries changes which table a stored input exercises. Each entry is also
// the fixture's file path without its extension.
const char* const Paths[] = {
    "MasterData/GrowUp/growup_character", "MasterData/GrowUp/growup_equip", "MasterData/Resources",
    "MasterData/Costs/cost_equip_other",  "MasterData/Costs/cost_equip_sword", "MasterData/Costs/cost_hero",
    "MasterData/Costs/cost_minion",        "MasterData/Costs/cost_merge_equip", "MasterData/Costs/cost_merge_minion",
    "MasterData/Rank/rank_character",      "MasterData/Rank/rank_equip",       "MasterData/Heroes",
    "MasterData/Equips",                   "MasterData/Minions",               "MasterData/Tutorial",
    "MasterData/OfflineEarning",           "MasterData/Quest",                 "MasterData/Boss",
    "MasterData/BossBattle",               "MasterData/PlayerLv",              "MasterData/Merge",
    "MasterData/Gacha",                    "MasterData/Achievement",           "MasterData/AchievementReward",
    "MasterData/Waves",
};

const std::map<std::string, std::string>& Fixtures() {
    // Read from disk once per process, as the fuzzer calls the target a great many times.
    static const std::map<std::string, std::string> texts = [] {
        std::map<std::string, std::string> t;
        for (const char* path : Paths) {
            std::ifstream in(std::string(PELLMORA_FIXTURES_DIR) + "/" + path + ".json", std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            t[path] = text.str();
        }
        return t;
    }();
    return texts;
}

// The lookups the rules make once the tables are loaded.
void LookUp() {
    // Results are thrown away: a lookup only has to return. A damaged table may be absent or hold
    // empty entries, so both are tested before use.
    auto& m = MasterManager::Instance();
    // The level comes from the record's id, so the input steers it too: id 1234 asks for level 34.
    if (auto t = m.HeroMaster())
        for (const auto& u : t->heroList)
            if (u) (void)u->GetRank1StatusByLv(static_cast<int32_t>(u->id % 200));
    if (auto t = m.MinionMaster())
        for (const auto& u : t->minionList)
            if (u) (void)u->GetCostData(3);
    if (auto t = m.WaveMaster()) {
        (void)t->GetWaveDataList(1, 1);
        (void)t->MaxZone();
        (void)t->MaxWaveOfZone(1);
    }
    // Asks for ids the table itself holds, so the search gets past the id match.
    if (auto t = m.BossMaster())
        for (const auto& b : t->bossDataList)
            if (b) (void)t->GetBossData(b->id, 3, 40);
    if (auto t = m.QuestMaster()) (void)t->GetTotalStage(1, 2);
    if (auto t = m.PlayerLvMaster()) (void)t->GetData(t->MaxLevel());
    if (auto t = m.OfflineEarningMaster()) (void)t->GetData(1, 1);
    std::shared_ptr<const CostMaster> cost;
    if (m.TryGetHeroCostMaster(cost) && cost) (void)cost->GetDataByLv(5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::QuietLogs();
    // Without a first byte there is no table to pick, and size - 1 below would wrap around.
    if (size == 0) return 0;
    const std::string target = Paths[data[0] % std::size(Paths)];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The source captures target and text by reference, so it must not outlive this call.
    MasterResources::SetTextSource([&](const std::string& path, std::string* error) -> std::optional<std::string> {
        if (path == target) return text;
        auto it = Fixtures().find(path);
        // A path outside the list is reported as missing, not as an empty text.
        if (it == Fixtures().end()) {
            if (error) *error = "the resource is missing: " + path;
            return std::nullopt;
        }
        return it->second;
    });
    // Drops what an earlier input loaded, so that a finding depends on this input alone.
    MasterManager::Instance().Clear();
    MasterManager::Instance().LoadMasters();
    std::ostringstream out;
    (void)MasterDataCheck::CheckLoaded(out);
    LookUp();
    MasterManager::Instance().Clear();
    // Removes the source before the locals it refers to go out of scope.
    MasterResources::SetTextSource(nullptr);
    return 0;
}
