/*
 * Keeps excluded units out of a list by matching ownId alone; a null list excludes nothing.
 */
#include "team/UIUnitItemList.h"

namespace Pellmora::Team {

bool IsIgnored(const SaveData::LvEntity& entity, const std::vector<SaveData::LvEntityPtr>* ignoreEntities) {
    if (!ignoreEntities) return false;
    for (const auto& e : *ignoreEntities)
        if (e && e->ownId == entity.ownId) return true;
    return false;
}

}  // namespace Pellmora::Team
