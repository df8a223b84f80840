#pragma once
// The minion merge view: a base and two materials chosen from every owned minion.
#include "engine/core/Handle.h"
#include "team/UIMergeViewBase.h"
#include "team/UIMinionIconBehaviour.h"
#include "team/UIMinionItemListBehaviour.h"

namespace Pellmora::Team {

class UIMergeMinionBehaviour : public UIMergeViewBase<UIMinionIconBehaviour> {
public:
    // Set in the scene.
    engine::Handle<UIMinionItemListBehaviour> MinionItemList;

    TeamUI3dType Bind3d() override { return TeamUI3dType::MergeMinion; }

protected:
    void SetPicture(UIMinionIconBehaviour& cell, const SaveData::LvEntityPtr& unit) override {
        if (!unit) return;
        cell.ChangeIconFromEntity(unit);
        if (CharacterIcon* icon = cell.CharacterIcon.Get()) icon->GetObject().SetActive(true);
    }
};

}  // namespace Pellmora::Team
