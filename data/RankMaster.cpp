/*
 * Finds rows of a rank file by rank or by row id, and reads the file from JSON.
 */
#include "data/RankMaster.h"

#include "data/MasterJson.h"
#include "data/MasterLookup.h"

namespace Pellmora {

std::shared_ptr<const RankData> RankMaster::GetDataByRank(int32_t rank) const {
    // The key is clamped to the row count, not to the highest rank present: with 5 rows, rank 9
    // looks for rank 5 and rank 0 for rank 1.
    return MasterLookup::FirstWithClampedKey(rankList, rank, [](const RankData& row) { return row.rank; });
}

int32_t RankMaster::IndexOf(const std::string& rowId) const {
    return MasterLookup::IndexById(rankList, rowId);
}

void ReadFields(engine::json::FieldSource& f, RankData& r) {
    // Read without Required, unlike the three figures below.
    f("id", r.id);
    f.Required("rank", r.rank);
    f.Required("rate", r.rate);
    f.Required("maxLv", r.maxLv);
}

void ReadFields(engine::json::FieldSource& f, RankMaster& m) {
    f("id", m.id);
    f.Required("rankList", m.rankList);
}

}  // namespace Pellmora
