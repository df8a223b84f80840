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

// ---- reading

PELLMORA_READ_FIELDS(UnitData, need(id), may(name), need(rank), need(rankId), may(description), need(lv1Status),
                     need(growUpId), need(costId))
PELLMORA_READ_FIELDS(HeroData, base(UnitData))
PELLMORA_READ_FIELDS(MinionData, base(UnitData), need(attackRange))
// Equipment reads its keys in an order of its own (slot after rankId, the status last): a
// broken record reports the first broken key in that order.
PELLMORA_READ_FIELDS(EquipData, need(id), may(name), need(rank), need(rankId), need(slot), may(description),
                     need(growUpId), need(costId), need(attackRange), need(lv1Status))
PELLMORA_READ_FIELDS(MergeData, need(id), may(name), may(description), need(costId))
PELLMORA_READ_FIELDS(HeroMaster, need(heroList))
PELLMORA_READ_FIELDS(MinionMaster, need(minionList))
PELLMORA_READ_FIELDS(EquipMaster, need(equipList))
PELLMORA_READ_FIELDS(MergeMaster, need(mergeList))

}  // namespace Pellmora
