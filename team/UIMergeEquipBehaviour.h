#pragma once
// The equipment merge view: a base and two materials chosen from every owned item.
#include "engine/core/Handle.h"
#include "team/UIEquipIconBehaviour.h"
#include "team/UIEquipItemListBehaviour.h"
#include "team/UIMergeViewBase.h"

namespace Pellmora::Team {

class UIMergeEquipBehaviour : public UIMergeViewBase<UIEquipIconBehaviour> {
public:
    // Set in the scene.
    engine::Handle<UIEquipItemListBehaviour> EquipItemList;

    TeamUI3dType Bind3d() override { return TeamUI3dType::MergeEquip; }

protected:
    void SetPicture(UIEquipIconBehaviour& cell, const SaveData::LvEntityPtr& unit) override {
        if (CommonIcon* icon = cell.Icon.Get(); icon && unit) {
            icon->GetObject().SetActive(true);
            icon->Init(unit->id, unit->rank, unit->lv);
        }
    }
};

}  // namespace Pellmora::Team
