/*
 * Reads the game's tables from text resources into shared containers and finds growth, rank and
 * cost files for whoever asks. Most loaders hand a path to LoadSingle, which reads and parses the
 * whole text before it touches the manager's pointer. Heroes, equipment and minions go on to build
 * a level table for each record, and bosses and waves run a setup step on the whole table. Loaders
 * report success as a bool and write the reason of a failed read to the log. The lookups at the
 * end go from a unit record to the file its rankId or costId names.
 */
#include "data/MasterManager.h"

#include <fmt/format.h>

#include "data/OffsetID.h"
#include "engine/log/Log.h"

namespace Pellmora {

namespace {

// Reads a text resource into a new container; throws with the reason. Records that lack a key
// they need are read with its default, and each is logged.
template <class T>
std::shared_ptr<T> ReadTable(const char* loader, const std::string& path) {
    // Stays empty unless LoadText gives a reason, which is how the next check picks its message.
    std::string error;
    auto text = MasterResources::LoadText(path, &error);
    // With no reason from LoadText the resource is reported as missing; otherwise its own text is
    // passed on.
    if (!text) throw MasterJson::Error(error.empty() ? "the resource is missing: " + path : error);
    std::vector<std::string> missing;
    std::shared_ptr<T> table;
    try {
        table = MasterJson::ParseTable<T>(*text, &missing);
    } catch (const std::exception& e) {
        // The parser sees only the text, so the path is put in front here. Catching std::exception
        // gives errors of other types the same form.
        throw MasterJson::Error(path + ": " + e.what());
    }
    // Reached only when the whole table was read. If parsing fails, the one error is reported and
    // the keys noted until then are dropped.
    for (const auto& m : missing) engine::log::Warning(fmt::format("[{}] {}: {}", loader, path, m));
    return table;
}

// The pointer is assigned only after ReadTable has returned, so a failed reload leaves the earlier
// table in place, and a failed first load leaves null. Exceptions end here as a log line and
// false, which lets LoadMasters go on with the next table.
template <class T>
bool LoadSingle(const char* loader, const std::string& path, std::shared_ptr<T>& property) {
    try {
        property = ReadTable<T>(loader, path);
        return true;
    } catch (const std::exception& e) {
        engine::log::Warning(fmt::format("[{}] {}", loader, e.what()));
        return false;
    }
}

// Units with level tables: a record whose build throws is logged and skipped.
template <class T>
bool LoadUnits(const char* loader, const std::string& path, std::shared_ptr<T>& property) {
    if (!LoadSingle(loader, path, property)) return false;
    // ListMember is a pointer to member supplied by T, so this one loop serves unit tables whose
    // lists have different names.
    for (const auto& record : (*property).*T::ListMember) {
        try {
            // Thrown inside the try so that a null record is logged like a failed build. The
            // handler has to test the pointer again before it reads the id.
            if (!record) throw std::runtime_error("the record is null");
            record->SetupStatusTable();
        } catch (const std::exception& e) {
            engine::log::Warning(fmt::format("[{0}][Failed] {1}\n{2}", loader, record ? std::to_string(record->id) : "",
                                             e.what()));
        }
    }
    // Failed records stay in the list and do not change the result: true means that the table was
    // read, not that each level table was built.
    return true;
}

}  // namespace

// The folder path is joined to the names as it stands, with no separator added between them. The
// same holds for the cost and rank files below.
std::vector<std::string> GrowUpMasters::PathTableInResources() const {
    const std::string f = MasterContainFolderPath();
    return {f + "growup_character", f + "growup_equip"};
}

std::vector<std::string> CostMasters::PathTableInResources() const {
    const std::string f = MasterContainFolderPath();
    return {f + "cost_equip_other", f + "cost_equip_sword",  f + "cost_hero",
            f + "cost_minion",      f + "cost_merge_equip",  f + "cost_merge_minion"};
}

std::vector<std::string> RankMasters::PathTableInResources() const {
    const std::string f = MasterContainFolderPath();
    return {f + "rank_character", f + "rank_equip"};
}

// Created on the first call; C++ guarantees that a local static is initialised once even if
// threads race to it.
MasterManager& MasterManager::Instance() {
    static MasterManager instance;
    return instance;
}

// Assigning a new manager also resets fields added later, with no list to keep up. The object
// keeps its address, so references to it stay valid, and records held elsewhere live on through
// their own shared pointers.
void MasterManager::Clear() { *this = MasterManager(); }

// Results are ignored because the loaders log their own failures. After a second call, a table
// that LoadSingle could not read is still the old one, next to newly read ones. Keep the growth
// files ahead of the hero, equipment and minion loaders, which run SetupStatusTable while loading.
void MasterManager::LoadMasters() {
    _growUpMasters.Load();
    LoadResourceMasters();
    _costMasters.Load();
    _rankMasters.Load();
    LoadHeroMasters();
    LoadEquipMasters();
    LoadMinionMasters();
    LoadTutorialMasters();
    LoadOfflineEarningMasters();
    LoadQuestMasters();
    LoadBossMasters();
    LoadBossBattleMasters();
    LoadPlayerLvMasters();
    LoadMergeMasters();
    LoadGachaMasters();
    LoadAchievementMasters();
    LoadAchievementRewardMasters();
    LoadWaveMasters();
}

bool MasterManager::LoadResourceMasters() { return LoadSingle("LoadResourceMasters", "MasterData/Resources", _resourceMaster); }
bool MasterManager::LoadTutorialMasters() { return LoadSingle("LoadTutorialMasters", "MasterData/Tutorial", _tutorialMaster); }
bool MasterManager::LoadOfflineEarningMasters() {
    return LoadSingle("LoadOfflineEarningMasters", "MasterData/OfflineEarning", _offlineEarningMaster);
}
bool MasterManager::LoadQuestMasters() { return LoadSingle("LoadQuestMasters", "MasterData/Quest", _questMaster); }
bool MasterManager::LoadBossBattleMasters() {
    return LoadSingle("LoadBossBattleMasters", "MasterData/BossBattle", _bossBattleMaster);
}
bool MasterManager::LoadPlayerLvMasters() { return LoadSingle("LoadPlayerLvMasters", "MasterData/PlayerLv", _playerLvMaster); }
bool MasterManager::LoadMergeMasters() { return LoadSingle("LoadMergeMasters", "MasterData/Merge", _mergeMaster); }
bool MasterManager::LoadGachaMasters() { return LoadSingle("LoadGachaMasters", "MasterData/Gacha", _gachaMaster); }
bool MasterManager::LoadAchievementMasters() {
    return LoadSingle("LoadAchievementMasters", "MasterData/Achievement", _achievementMaster);
}
bool MasterManager::LoadAchievementRewardMasters() {
    return LoadSingle("LoadAchievementRewardMasters", "MasterData/AchievementReward", _achievementRewardMaster);
}

bool MasterManager::LoadBossMasters() {
    if (!LoadSingle("LoadBossMasters", "MasterData/Boss", _bossMaster)) return false;
    try {
        // One call builds the levels for the whole table, so a throw ends the build instead of
        // skipping a record. The table is already in _bossMaster by then and stays there although
        // the result is false.
        _bossMaster->SetupStatusTable();
        return true;
    } catch (const std::exception& e) {
        engine::log::Warning(fmt::format("[LoadBossMasters] {}", e.what()));
        return false;
    }
}

bool MasterManager::LoadWaveMasters() {
    if (!LoadSingle("LoadWaveMasters", "MasterData/Waves", _waveMaster)) return false;
    // A reload puts in a new table object, so Setup has to run after each read.
    _waveMaster->Setup();
    return true;
}

bool MasterManager::LoadHeroMasters() { return LoadUnits("LoadHeroMasters", "MasterData/Heroes", _heroMaster); }
bool MasterManager::LoadEquipMasters() { return LoadUnits("LoadEquipMasters", "MasterData/Equips", _equipMaster); }
bool MasterManager::LoadMinionMasters() { return LoadUnits("LoadMinionMasters", "MasterData/Minions", _minionMaster); }

bool MasterManager::TryGetGrowUpMaster(const std::string& id, std::shared_ptr<const GrowUpMaster>& master) const {
    return _growUpMasters.TryGetMaster(id, master);
}
bool MasterManager::TryGetRankMaster(const std::string& id, std::shared_ptr<const RankMaster>& master) const {
    return _rankMasters.TryGetMaster(id, master);
}
bool MasterManager::TryGetCostMaster(const std::string& id, std::shared_ptr<const CostMaster>& master) const {
    return _costMasters.TryGetMaster(id, master);
}

// Clearing the result first means that the early exits leave null: no hero table, or no such hero.
// Otherwise the hero's rankId is looked up among the loaded rank files, and that lookup decides
// the result.
bool MasterManager::TryGetHeroRankMaster(std::shared_ptr<const RankMaster>& master) const {
    master = nullptr;
    auto hero = _heroMaster ? _heroMaster->GetDataById(OffsetID::HeroId) : nullptr;
    return hero && TryGetRankMaster(hero->rankId, master);
}
bool MasterManager::TryGetHeroCostMaster(std::shared_ptr<const CostMaster>& master) const {
    master = nullptr;
    auto hero = _heroMaster ? _heroMaster->GetDataById(OffsetID::HeroId) : nullptr;
    return hero && TryGetCostMaster(hero->costId, master);
}
// Goes through the record's costId, so minions that name the same file share one cost table. An
// unknown id gives false and null.
bool MasterManager::TryGetMinionCostMaster(uint64_t minionId, std::shared_ptr<const CostMaster>& master) const {
    master = nullptr;
    auto minion = _minionMaster ? _minionMaster->GetDataById(minionId) : nullptr;
    return minion && TryGetCostMaster(minion->costId, master);
}
bool MasterManager::TryGetEquipCostMaster(uint64_t equipId, std::shared_ptr<const CostMaster>& master) const {
    master = nullptr;
    auto equip = _equipMaster ? _equipMaster->GetDataById(equipId) : nullptr;
    return equip && TryGetCostMaster(equip->costId, master);
}

}  // namespace Pellmora
