/*
 * Finds rank rows by clamped rank or by row id, and reads them from JSON.
 */
#include "data/RankMaster.h"

#include "data/MasterJson.h"
#include "data/MasterLookup.h"

namespace Pellmora {

// With five rows, rank 9 is looked up as 5 and rank 0 as 1.
std::shared_ptr<const RankData> RankMaster::GetDataByRank(int32_t rank) const {
    return MasterLookup::FirstWithClampedKey(rankList, rank, [](const RankData& row) { return row.rank; });
}

int32_t RankMaster::IndexOf(const std::string& rowId) const {
    return MasterLookup::IndexById(rankList, rowId);
}

PELLMORA_READ_FIELDS(RankData, may(id), need(rank), need(rate), need(maxLv))
PELLMORA_READ_FIELDS(RankMaster, may(id), need(rankList))

}  // namespace Pellmora
