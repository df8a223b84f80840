/*
 * Formats a saved entity's five fields as one line of labelled text.
 */
#include "data/LvEntity.h"

#include <fmt/format.h>

namespace Pellmora::SaveData {

std::string LvEntity::ToString() const {
    return fmt::format("OwnId: {0}, ID: {1}, Lv: {2}, Rank: {3}, Exp: {4}", ownId, id, lv, rank, exp);
}

}  // namespace Pellmora::SaveData
