/*
 * Looks up rows of the progression tables and reads those tables from JSON. For each table one
 * ReadFields overload reads a row and another reads the list holding the rows. The quoted names
 * are the keys of the JSON files, so changing one changes the data format. Player levels are found
 * by position, while the other lookups here compare fields of the row.
 */
#include "data/ProgressionMasters.h"

#include "data/MasterJson.h"
#include "data/MasterLookup.h"

namespace Pellmora {

namespace {
using MasterLookup::FindById;
using MasterLookup::FirstWhere;
}  // namespace

std::shared_ptr<PlayerLvData> PlayerLvMaster::GetData(int32_t lv) const {
    // The test for lv < 1 comes first so that no negative number reaches the cast.
    if (lv < 1 || static_cast<size_t>(lv) > dataList.size()) return nullptr;
    // The row is chosen by position and its own lv is not compared, so the file must list levels
    // from 1 upward without gaps: level 3 is row 2.
    return dataList[static_cast<size_t>(lv - 1)];
}

std::shared_ptr<OfflineEarningData> OfflineEarningMaster::GetData(int32_t zone, int32_t stage) const {
    // Both numbers must match, since a stage number can recur in several zones.
    return FirstWhere(dataList, [&](const OfflineEarningData& d) { return d.zone == zone && d.stage == stage; });
}

std::shared_ptr<TutorialData> TutorialMaster::GetData(uint64_t id) const { return FindById(list, id); }

std::shared_ptr<ResourceMaster::ResourceData> ResourceMaster::GetData(uint64_t id) const {
    return FindById(resourceList, id);
}

std::shared_ptr<PlayerResourceMaster::PlayerResourceData> PlayerResourceMaster::GetData(const std::string& id) const {
    return FindById(resourceList, id);
}

namespace AchievementTypeExtensions {
std::string ToStringFast(AchievementType type) {
    // Indexed by the enum's value, so the order here must follow AchievementType exactly. Counters
    // are keyed by these texts, so a changed spelling would no longer find counts saved under the
    // old one.
    static const char* const names[] = {"LogIn",       "OfflineEarning", "BossBattle",  "HeroUpgrade",
                                        "MinionUpgrade", "EquipUpgrade", "MinionMerge", "EquipMerge",
                                        "MinionGacha", "EquipGacha",     "SpecialOffer", "EmeraldConsume",
                                        "PlayerLevel", "HeroLevel",      "ZoneClear",   "StageClear"};
    const auto v = static_cast<int32_t>(type);
    // Also turns away Undefined, which is -1. The bound of 15 is the last index and must grow with
    // the array.
    if (v < 0 || v > 15) return {};
    return names[v];
}
}  // namespace AchievementTypeExtensions


void ReadFields(engine::json::FieldSource& f, PlayerLvData& d) {
    f.Required("lv", d.lv);
    f.Required("exp", d.exp);
    f.Required("reward", d.reward);
}
void ReadFields(engine::json::FieldSource& f, PlayerLvMaster& m) { f.Required("dataList", m.dataList); }

void ReadFields(engine::json::FieldSource& f, OfflineEarningData& d) {
    f.Required("zone", d.zone);
    f.Required("stage", d.stage);
    f.Required("coin", d.coin);
    f.Required("characterExp", d.characterExp);
    f.Required("equipExp", d.equipExp);
    f.Required("playerExp", d.playerExp);
    f.Required("equip", d.equip);
    // The weights are read as a list: entry 0 belongs to rank 1 and entry 4 to rank 5.
    f.Required("equipRates", d.equipRates);
}
void ReadFields(engine::json::FieldSource& f, OfflineEarningMaster& m) { f.Required("dataList", m.dataList); }

void ReadFields(engine::json::FieldSource& f, TutorialData& d) {
    // Only the id is read as required; the anchor, balloon, text and finger have defaults of None
    // or empty text in the struct.
    f.Required("id", d.id);
    f("characterAnchorType", d.characterAnchorType);
    f("balloonType", d.balloonType);
    f("text", d.text);
    f("fingerType", d.fingerType);
}
// The key here is "list", unlike the "dataList" of most of these tables.
void ReadFields(engine::json::FieldSource& f, TutorialMaster& m) { f.Required("list", m.list); }

void ReadFields(engine::json::FieldSource& f, AchievementData& d) {
    f.Required("id", d.id);
    f.Required("category", d.category);
    f.Required("type", d.type);
    // Read as text, although it holds a count in decimal digits.
    f.Required("param", d.param);
    f("text", d.text);
    f.Required("reward", d.reward);
}
void ReadFields(engine::json::FieldSource& f, AchievementMaster& m) { f.Required("dataList", m.dataList); }

void ReadFields(engine::json::FieldSource& f, AchievementRewardData& d) {
    f.Required("id", d.id);
    f.Required("category", d.category);
    f.Required("itemCount", d.itemCount);
    f.Required("rewards", d.rewards);
}
void ReadFields(engine::json::FieldSource& f, AchievementRewardMaster& m) { f.Required("dataList", m.dataList); }

void ReadFields(engine::json::FieldSource& f, GachaData& d) {
    f.Required("rank", d.rank);
    f.Required("prob", d.prob);
    // Read without Required, with 0 as the struct's default, whereas rank and prob must be given.
    f("tenGachaFixed", d.tenGachaFixed);
}
void ReadFields(engine::json::FieldSource& f, GachaMaster& m) { f.Required("dataList", m.dataList); }

void ReadFields(engine::json::FieldSource& f, ResourceMaster::ResourceData& d) {
    f.Required("id", d.id);
    f("name", d.name);
    f("saveKey", d.saveKey);
    f("description", d.description);
}
void ReadFields(engine::json::FieldSource& f, ResourceMaster& m) { f.Required("resourceList", m.resourceList); }

// This id is text, unlike the numeric id of ResourceMaster's rows, which is why its GetData takes
// a string.
void ReadFields(engine::json::FieldSource& f, PlayerResourceMaster::PlayerResourceData& d) { f.Required("id", d.id); }
void ReadFields(engine::json::FieldSource& f, PlayerResourceMaster& m) { f.Required("resourceList", m.resourceList); }

}  // namespace Pellmora
