#include "data/RankMaster.h"

#include <algorithm>

#include "data/MasterJson.h"

namespace Pellmora {

std::shared_ptr<const RankData> RankMaster::GetDataByRank(int32_t rank) const {
    const auto n = static_cast<int32_t>(rankList.size());
    if (n == 0) return nullptr;  // nothing to clamp into
    const int32_t wanted = std::clamp(rank, 1, n);
    for (const auto& row : rankList) {
        if (row && row->rank == wanted) return row;
    }
    return nullptr;
}

int32_t RankMaster::IndexOf(const std::string& rowId) const {
    for (size_t i = 0; i < rankList.size(); ++i) {
        if (rankList[i] && rankList[i]->id == rowId) return static_cast<int32_t>(i);
    }
    return -1;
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
