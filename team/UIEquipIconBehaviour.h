#pragma once
// One equipment cell; its level is shown by its CommonIcon, which the screens fill.
#include "data/OffsetID.h"
#include "shell/ChildRef.h"
#include "shell/CommonIcon.h"
#include "team/UIUnitIconCell.h"

namespace Pellmora::Team {

class UIEquipIconBehaviour : public engine::Clonable<UIEquipIconBehaviour, UIUnitIconCell> {
public:
    UIEquipIconBehaviour() = default;
    UIEquipIconBehaviour(const UIEquipIconBehaviour& o);

    // Set in the scene (on the cell's template, or on a fixed slot cell).
    ChildRef<CommonIcon> Icon;
    EquipSlot SlotType = EquipSlot::Sword;  // the slot a fixed slot cell stands for

    // The button's taps, or the icon's when the cell has no button.
    engine::rx::Observable<engine::rx::Unit> OnClickAsObservable() override;

protected:
    void RebindOwnParts(engine::Object& root) override { Icon.Rebind(root); }
};

}  // namespace Pellmora::Team
