/*
 * Answers what a level-up costs and whether the player can pay: the level lookup picks a row,
 * whose CanBuy compares its prices with the amounts in SaveData.
 */
#include "data/CostMaster.h"

#include <map>

#include "data/MasterJson.h"
#include "data/MasterLookup.h"
#include "data/SaveData.h"

namespace Pellmora {

bool CostData::HasCost(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < costs.size() && costs[static_cast<size_t>(index)].price > 0;
}

bool CostData::TryGetCost(int32_t index, const Cost*& cost) const {
    cost = nullptr;
    if (index < 0 || static_cast<size_t>(index) >= costs.size()) return false;
    // Points into costs, so the result is valid only while this row lives and its vector is
    // unchanged.
    cost = &costs[static_cast<size_t>(index)];
    return true;
}

bool CostData::CanBuy() const {
    // Totals are 64-bit so that adding int32 prices cannot overflow; with nothing priced the map
    // stays empty and the answer is true.
    std::map<uint64_t, int64_t> needed;
    for (const auto& c : costs) {
        if (c.resourceId == 0 || c.price <= 0) continue;
        needed[c.resourceId] += c.price;
    }
    for (const auto& [resourceId, price] : needed) {
        if (SaveData::GetUserResource(resourceId) < price) return false;
    }
    return true;
}

std::shared_ptr<const CostData> CostMaster::GetDataByLv(int32_t lv) const {
    return MasterLookup::FirstWithClampedKey(costList, lv, [](const CostData& row) { return row.lv; });
}

PELLMORA_READ_FIELDS(Cost, need(resourceId), need(price))
PELLMORA_READ_FIELDS(CostData, may(id), need(lv), need(costs))
PELLMORA_READ_FIELDS(CostMaster, may(id), need(costList))

}  // namespace Pellmora
