#include "data/ProgressionMasters.h"

#include "data/MasterJson.h"
#include "data/MasterLookup.h"

namespace Pellmora {

namespace {
using MasterLookup::FindById;
using MasterLookup::FirstWhere;
}  // namespace

std::shared_ptr<PlayerLvData> PlayerLvMaster::GetData(int32_t lv) const {
    if (lv < 1 || static_cast<size_t>(lv) > dataList.size()) return nullptr;
    return dataList[static_cast<size_t>(lv - 1)];
}

std::shared_ptr<OfflineEarningData> OfflineEarningMaster::GetData(int32_t zone, int32_t stage) const {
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
    static const char* const names[] = {"LogIn",       "OfflineEarning", "BossBattle",  "HeroUpgrade",
                                        "MinionUpgrade", "EquipUpgrade", "MinionMerge", "EquipMerge",
                                        "MinionGacha", "EquipGacha",     "SpecialOffer", "EmeraldConsume",
                                        "PlayerLevel", "HeroLevel",      "ZoneClear",   "StageClear"};
    const auto v = static_cast<int32_t>(type);
    if (v < 0 || v > 15) return {};
    return names[v];
}
}  // namespace AchievementTypeExtensions

using MasterJson::Field;

void FromJson(const nlohmann::json& j, PlayerLvData& d) {
    Field(j, "lv", d.lv);
    Field(j, "exp", d.exp);
    Field(j, "reward", d.reward);
}
void FromJson(const nlohmann::json& j, PlayerLvMaster& m) { Field(j, "dataList", m.dataList); }

void FromJson(const nlohmann::json& j, OfflineEarningData& d) {
    Field(j, "zone", d.zone);
    Field(j, "stage", d.stage);
    Field(j, "coin", d.coin);
    Field(j, "characterExp", d.characterExp);
    Field(j, "equipExp", d.equipExp);
    Field(j, "playerExp", d.playerExp);
    Field(j, "equip", d.equip);
    Field(j, "equipRates", d.equipRates);
}
void FromJson(const nlohmann::json& j, OfflineEarningMaster& m) { Field(j, "dataList", m.dataList); }

void FromJson(const nlohmann::json& j, TutorialData& d) {
    Field(j, "id", d.id);
    Field(j, "characterAnchorType", d.characterAnchorType);
    Field(j, "balloonType", d.balloonType);
    Field(j, "text", d.text);
    Field(j, "fingerType", d.fingerType);
}
void FromJson(const nlohmann::json& j, TutorialMaster& m) { Field(j, "list", m.list); }

void FromJson(const nlohmann::json& j, AchievementData& d) {
    Field(j, "id", d.id);
    Field(j, "category", d.category);
    Field(j, "type", d.type);
    Field(j, "param", d.param);
    Field(j, "text", d.text);
    Field(j, "reward", d.reward);
}
void FromJson(const nlohmann::json& j, AchievementMaster& m) { Field(j, "dataList", m.dataList); }

void FromJson(const nlohmann::json& j, AchievementRewardData& d) {
    Field(j, "id", d.id);
    Field(j, "category", d.category);
    Field(j, "itemCount", d.itemCount);
    Field(j, "rewards", d.rewards);
}
void FromJson(const nlohmann::json& j, AchievementRewardMaster& m) { Field(j, "dataList", m.dataList); }

void FromJson(const nlohmann::json& j, GachaData& d) {
    Field(j, "rank", d.rank);
    Field(j, "prob", d.prob);
    Field(j, "tenGachaFixed", d.tenGachaFixed);
}
void FromJson(const nlohmann::json& j, GachaMaster& m) { Field(j, "dataList", m.dataList); }

void FromJson(const nlohmann::json& j, ResourceMaster::ResourceData& d) {
    Field(j, "id", d.id);
    Field(j, "name", d.name);
    Field(j, "saveKey", d.saveKey);
    Field(j, "description", d.description);
}
void FromJson(const nlohmann::json& j, ResourceMaster& m) { Field(j, "resourceList", m.resourceList); }

void FromJson(const nlohmann::json& j, PlayerResourceMaster::PlayerResourceData& d) { Field(j, "id", d.id); }
void FromJson(const nlohmann::json& j, PlayerResourceMaster& m) { Field(j, "resourceList", m.resourceList); }

}  // namespace Pellmora
