/*
 * Returns growth rows by position, with levels beyond either end held to the nearest row.
 */
#include "data/GrowUpMaster.h"

#include <algorithm>

#include "data/MasterJson.h"

namespace Pellmora {

std::shared_ptr<const GrowUpData> GrowUpMaster::GetData(int32_t lv) const {
    // With no rows, last would be -1 and clamp's bounds would be reversed.
    if (dataList.empty()) return nullptr;
    const auto last = static_cast<int64_t>(dataList.size()) - 1;
    return dataList[static_cast<size_t>(std::clamp<int64_t>(int64_t{lv} - 1, 0, last))];
}

PELLMORA_READ_FIELDS(GrowUpData, may(id), need(lv), need(status))
PELLMORA_READ_FIELDS(GrowUpMaster, may(id), need(dataList))

}  // namespace Pellmora
