#pragma once
// A scrolling list of equipment cells taken from the cell factory (the equipment twin of
// UIMinionItemListBehaviour). The caller fills each cell's CommonIcon.
#include <cstdint>
#include <vector>

#include "data/LvEntity.h"
#include "team/EquipCommonIconFactory.h"
#include "team/UIEquipIconBehaviour.h"
#include "team/UIUnitItemList.h"

namespace Pellmora::Team {

class UIEquipItemListBehaviour
    : public engine::Clonable<UIEquipItemListBehaviour, UIUnitItemList<UIEquipIconBehaviour, EquipCommonIconFactory>> {
public:
    UIEquipItemListBehaviour() = default;
    UIEquipItemListBehaviour(const UIEquipItemListBehaviour& o) = default;

    const std::vector<engine::Handle<UIEquipIconBehaviour>>& EquipIconList() const { return _iconList; }

    // Adds a cell for the entity (an empty entity too); nothing for a missing entity or one
    // whose own id is among ignoreEntities (which may be null).
    void CreateWithAddToList(EquipCommonIconFactory* iconFactory, const SaveData::LvEntityPtr& entity,
                             const std::vector<SaveData::LvEntityPtr>* ignoreEntities = nullptr) {
        if (entity) AddCell(iconFactory, entity, ignoreEntities, "UIEquipItemListBehaviour");
    }
    void Sort(bool forMergePair, int32_t maxRank) { SortCells(forMergePair, maxRank, false); }
};

}  // namespace Pellmora::Team
