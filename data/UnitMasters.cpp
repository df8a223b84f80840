// Lookups and JSON reading of the hero, minion, equipment and merge tables.
#include "data/EquipMaster.h"
#include "data/HeroMaster.h"
#include "data/MasterJson.h"
#include "data/MasterManager.h"
#include "data/MergeMaster.h"
#include "data/MinionMaster.h"

namespace Pellmora {

namespace {

std::shared_ptr<const CostData> CostRow(const std::string& costId, int32_t lv) {
    std::shared_ptr<const CostMaster> cost;
    if (!MasterManager::Instance().TryGetCostMaster(costId, cost) || !cost) return nullptr;
    return cost->GetDataByLv(lv);
}

}  // namespace

std::shared_ptr<const CostData> UnitData::GetCostData(int32_t lv) const { return CostRow(costId, lv); }
std::shared_ptr<const CostData> MergeData::GetCostData(int32_t lv) const { return CostRow(costId, lv); }

using MasterJson::Field;

void ReadUnitFields(const nlohmann::json& j, UnitData& d) {
    Field(j, "id", d.id);
    Field(j, "name", d.name);
    Field(j, "rank", d.rank);
    Field(j, "rankId", d.rankId);
    Field(j, "description", d.description);
    Field(j, "lv1Status", d.lv1Status);
    Field(j, "growUpId", d.growUpId);
    Field(j, "costId", d.costId);
}

void FromJson(const nlohmann::json& j, HeroData& d) { ReadUnitFields(j, d); }

void FromJson(const nlohmann::json& j, MinionData& d) {
    ReadUnitFields(j, d);
    Field(j, "attackRange", d.attackRange);
}

// Equipment reads its keys in an order of its own (slot after rankId, the status last); a
// broken record reports the first broken key in that order, so it is not read by ReadUnitFields.
void FromJson(const nlohmann::json& j, EquipData& d) {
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
    Field(j, "id", d.id);
    Field(j, "name", d.name);
    Field(j, "description", d.description);
    Field(j, "costId", d.costId);
}

void FromJson(const nlohmann::json& j, HeroMaster& m) { Field(j, "heroList", m.heroList); }
void FromJson(const nlohmann::json& j, MinionMaster& m) { Field(j, "minionList", m.minionList); }
void FromJson(const nlohmann::json& j, EquipMaster& m) { Field(j, "equipList", m.equipList); }
void FromJson(const nlohmann::json& j, MergeMaster& m) { Field(j, "mergeList", m.mergeList); }

}  // namespace Pellmora
