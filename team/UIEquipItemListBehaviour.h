#pragma once
// A scrolling list of equipment cells taken from the cell factory (the equipment twin of
// UIMinionItemListBehaviour). The caller fills each cell's CommonIcon.
#include <cstdint>
#include <vector>

#include "data/LvEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "team/EquipCommonIconFactory.h"
#include "team/UIEquipIconBehaviour.h"
#include "team/UIMinionItemListBehaviour.h"

namespace Pellmora::Team {

class UIEquipItemListBehaviour : public engine::Clonable<UIEquipItemListBehaviour> {
public:
    UIEquipItemListBehaviour();
    UIEquipItemListBehaviour(const UIEquipItemListBehaviour& o) : UIEquipItemListBehaviour() { (void)o; }

    const std::vector<engine::Handle<UIEquipIconBehaviour>>& EquipIconList() const { return _equipIconList; }

    // Adds a cell for the entity (an empty entity too); nothing for a missing entity or one
    // whose own id is among ignoreEntities (which may be null).
    void CreateWithAddToList(EquipCommonIconFactory* iconFactory, const SaveData::LvEntityPtr& entity,
                             const std::vector<SaveData::LvEntityPtr>* ignoreEntities = nullptr);
    void Clear(EquipCommonIconFactory* factory);
    void ResetCountDic() { _itemCountDic.clear(); }
    int32_t GetCount(const SaveData::LvEntityPtr& entity) const;
    static UnitCountKey GetTupleKeyOfCounter(const SaveData::LvEntityPtr& entity) {
        return UIMinionItemListBehaviour::GetTupleKeyOfCounter(entity);
    }
    void AddCountDicFromEntity(const SaveData::LvEntityPtr& entity);
    void Sort(bool forMergePair, int32_t maxRank);

private:
    std::vector<engine::Handle<UIEquipIconBehaviour>> _equipIconList;
    UnitCountDic _itemCountDic;
};

}  // namespace Pellmora::Team
