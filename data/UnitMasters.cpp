// Lookups and JSON reading of the hero, minion, equipment and merge tables.
#include "data/EquipMaster.h"
#include "data/HeroMaster.h"
#include "data/MasterJson.h"
#include "data/MasterLookup.h"
#include "data/MasterManager.h"
#include "data/MergeMaster.h"
#include "data/MinionMaster.h"

namespace Pellmora {

namespace {

using MasterLookup::FindById;
using MasterLookup::IndexById;

std::shared_ptr<const CostData> CostRow(const std::string& costId, int32_t lv) {
    std::shared_ptr<const CostMaster> cost;
    if (!MasterManager::Instance().TryGetCostMaster(costId, cost) || !cost) return nullptr;
    return cost->GetDataByLv(lv);
}

}  // namespace

std::shared_ptr<const CostData> HeroData::GetCostData(int32_t lv) const { return CostRow(costId, lv); }
std::shared_ptr<const CostData> MinionData::GetCostData(int32_t lv) const { return CostRow(costId, lv); }
std::shared_ptr<const CostData> EquipData::GetCostData(int32_t lv) const { return CostRow(costId, lv); }
std::shared_ptr<const CostData> MergeData::GetCostData(int32_t lv) const { return CostRow(costId, lv); }

std::shared_ptr<HeroData> HeroMaster::GetDataById(uint64_t id) const { return FindById(heroList, id); }
std::shared_ptr<MinionData> MinionMaster::GetDataById(uint64_t id) const { return FindById(minionList, id); }
std::shared_ptr<EquipData> EquipMaster::GetDataById(uint64_t id) const { return FindById(equipList, id); }
std::shared_ptr<MergeData> MergeMaster::GetDataById(uint64_t id) const { return FindById(mergeList, id); }
int32_t HeroMaster::IndexOf(uint64_t id) const { return IndexById(heroList, id); }
int32_t MinionMaster::IndexOf(uint64_t id) const { return IndexById(minionList, id); }
int32_t EquipMaster::IndexOf(uint64_t id) const { return IndexById(equipList, id); }
int32_t MergeMaster::IndexOf(uint64_t id) const { return IndexById(mergeList, id); }

void FromJson(const nlohmann::json& j, HeroData& d) {
    using MasterJson::Field;
    Field(j, "id", d.id);
    Field(j, "name", d.name);
    Field(j, "rank", d.rank);
    Field(j, "rankId", d.rankId);
    Field(j, "description", d.description);
    Field(j, "lv1Status", d.lv1Status);
    Field(j, "growUpId", d.growUpId);
    Field(j, "costId", d.costId);
}

void FromJson(const nlohmann::json& j, MinionData& d) {
    using MasterJson::Field;
    Field(j, "id", d.id);
    Field(j, "name", d.name);
    Field(j, "rank", d.rank);
    Field(j, "rankId", d.rankId);
    Field(j, "description", d.description);
    Field(j, "lv1Status", d.lv1Status);
    Field(j, "growUpId", d.growUpId);
    Field(j, "costId", d.costId);
    Field(j, "attackRange", d.attackRange);
}

void FromJson(const nlohmann::json& j, EquipData& d) {
    using MasterJson::Field;
    Field(j, "id", d.id);
    Field(j, "name", d.name);
    Field(j, "rank", d.rank);
    Field(j, "rankId", d.rankId);
    Field(j, "slot", d.slot);
    Field(j, "description", d.description);
    Field(j, "growUpId", d.growUpId);
    Field(j, "costId", d.costId);
    Field(j, "attackRange", d.attackRange);
    Field(j, "lv1Status", d.lv1Status);
}

void FromJson(const nlohmann::json& j, MergeData& d) {
    using MasterJson::Field;
    Field(j, "id", d.id);
    Field(j, "name", d.name);
    Field(j, "description", d.description);
    Field(j, "costId", d.costId);
}

void FromJson(const nlohmann::json& j, HeroMaster& m) { MasterJson::Field(j, "heroList", m.heroList); }
void FromJson(const nlohmann::json& j, MinionMaster& m) { MasterJson::Field(j, "minionList", m.minionList); }
void FromJson(const nlohmann::json& j, EquipMaster& m) { MasterJson::Field(j, "equipList", m.equipList); }
void FromJson(const nlohmann::json& j, MergeMaster& m) { MasterJson::Field(j, "mergeList", m.mergeList); }

}  // namespace Pellmora
