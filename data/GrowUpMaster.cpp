#include "data/GrowUpMaster.h"

#include <algorithm>

#include "data/MasterJson.h"

namespace Pellmora {

std::shared_ptr<const GrowUpData> GrowUpMaster::GetData(int32_t lv) const {
    if (dataList.empty()) return nullptr;
    const auto last = static_cast<int64_t>(dataList.size()) - 1;
    return dataList[static_cast<size_t>(std::clamp<int64_t>(int64_t{lv} - 1, 0, last))];
}

void FromJson(const nlohmann::json& j, GrowUpData& r) {
    MasterJson::Field(j, "id", r.id);
    MasterJson::Field(j, "lv", r.lv);
    MasterJson::Field(j, "status", r.status);
}

void FromJson(const nlohmann::json& j, GrowUpMaster& m) {
    MasterJson::Field(j, "id", m.id);
    MasterJson::Field(j, "dataList", m.dataList);
}

}  // namespace Pellmora
