#pragma once
// A scrolling list of minion cells taken from the cell factory: created one entity at a time,
// counted by rank and id, sorted, and handed back to the factory on Clear.
#include <cstdint>
#include <vector>

#include "data/LvEntity.h"
#include "team/CharacterIconFactory.h"
#include "team/UIMinionIconBehaviour.h"
#include "team/UIUnitItemList.h"

namespace Pellmora::Team {

class UIMinionItemListBehaviour
    : public engine::Clonable<UIMinionItemListBehaviour, UIUnitItemList<UIMinionIconBehaviour, CharacterIconFactory>> {
public:
    UIMinionItemListBehaviour() = default;
    UIMinionItemListBehaviour(const UIMinionItemListBehaviour& o) = default;

    // The cells in display order.
    const std::vector<engine::Handle<UIMinionIconBehaviour>>& MinionList() const { return _iconList; }

    // Adds a cell showing the entity; false (and no cell) for a missing or empty entity, or one
    // whose own id is among ignoreEntities (which may be null).
    bool CreateWithAddToList(CharacterIconFactory* iconFactory, const SaveData::LvEntityPtr& entity,
                             const std::vector<SaveData::LvEntityPtr>* ignoreEntities = nullptr);
    // Placed minions first outside merge mode.
    void Sort(bool forMergePair, int32_t maxRank) { SortCells(forMergePair, maxRank, true); }
};

}  // namespace Pellmora::Team
