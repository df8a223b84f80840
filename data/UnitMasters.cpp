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


void ReadUnitFields(engine::json::FieldSource& f, UnitData& d) {
    f.Required("id", d.id);
    f("name", d.name);
    f.Required("rank", d.rank);
    f.Required("rankId", d.rankId);
    f("description", d.description);
    f.Required("lv1Status", d.lv1Status);
    f.Required("growUpId", d.growUpId);
    f.Required("costId", d.costId);
}

void ReadFields(engine::json::FieldSource& f, HeroData& d) { ReadUnitFields(f, d); }

void ReadFields(engine::json::FieldSource& f, MinionData& d) {
    ReadUnitFields(f, d);
    f.Required("attackRange", d.attackRange);
}

// Equipment reads its keys in an order of its own (slot after rankId, the status last); a
// broken record reports the first broken key in that order, so it is not read by ReadUnitFields.
void ReadFields(engine::json::FieldSource& f, EquipData& d) {
    f.Required("id", d.id);
    f("name", d.name);
    f.Required("rank", d.rank);
    f.Required("rankId", d.rankId);
    f.Required("slot", d.slot);
    f("description", d.description);
    f.Required("growUpId", d.growUpId);
    f.Required("costId", d.costId);
    f.Required("attackRange", d.attackRange);
    f.Required("lv1Status", d.lv1Status);
}

void ReadFields(engine::json::FieldSource& f, MergeData& d) {
    f.Required("id", d.id);
    f("name", d.name);
    f("description", d.description);
    f.Required("costId", d.costId);
}

void ReadFields(engine::json::FieldSource& f, HeroMaster& m) { f.Required("heroList", m.heroList); }
void ReadFields(engine::json::FieldSource& f, MinionMaster& m) { f.Required("minionList", m.minionList); }
void ReadFields(engine::json::FieldSource& f, EquipMaster& m) { f.Required("equipList", m.equipList); }
void ReadFields(engine::json::FieldSource& f, MergeMaster& m) { f.Required("mergeList", m.mergeList); }

}  // namespace Pellmora
