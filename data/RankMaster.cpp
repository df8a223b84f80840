#include "data/RankMaster.h"

#include "data/MasterJson.h"
#include "data/MasterLookup.h"

namespace Pellmora {

std::shared_ptr<const RankData> RankMaster::GetDataByRank(int32_t rank) const {
    return MasterLookup::FirstWithClampedKey(rankList, rank, [](const RankData& row) { return row.rank; });
}

int32_t RankMaster::IndexOf(const std::string& rowId) const {
    return MasterLookup::IndexById(rankList, rowId);
}

void FromJson(const nlohmann::json& j, RankData& r) {
    MasterJson::Field(j, "id", r.id);
    MasterJson::Field(j, "rank", r.rank);
    MasterJson::Field(j, "rate", r.rate);
    MasterJson::Field(j, "maxLv", r.maxLv);
}

void FromJson(const nlohmann::json& j, RankMaster& m) {
    MasterJson::Field(j, "id", m.id);
    MasterJson::Field(j, "rankList", m.rankList);
}

}  // namespace Pellmora
