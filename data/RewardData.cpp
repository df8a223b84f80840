/*
 * Turns a grant into text through its resource's save key, and reads grants from JSON.
 */
#include "data/RewardData.h"

#include <fmt/format.h>

#include "data/MasterJson.h"
#include "data/UserResourceType.h"

namespace Pellmora {

std::optional<std::string> RewardData::IdToString() const {
    if (id < 1 || id > 8) return std::nullopt;
    return UserResourceTypeExtensions::GetSaveKey(static_cast<UserResourceType>(id));
}

// Id 9 with param 3 gives "id: , param: 3", without the 9.
std::string RewardData::ToString() const {
    return fmt::format("{0}: {1}, {2}: {3}", "id", IdToString().value_or(""), "param", param);
}

PELLMORA_READ_FIELDS(RewardData, need(id), need(param))

}  // namespace Pellmora
