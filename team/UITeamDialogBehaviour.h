#pragma once
// The group of the team screen's dialogs: the weapon and other-equipment dialog roots and the
// minion dialog.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace Pellmora::Team {

class UITeamDialogBehaviour : public engine::Clonable<UITeamDialogBehaviour> {
public:
    // Set in the scene; any may be unset.
    engine::Handle<engine::Object> EquipWeaponDialogRoot;
    engine::Handle<engine::Object> EquipDialogRoot;
    engine::Handle<engine::Component> MinionDialog;

    // Deactivates all three, whatever it is given: a dialog is opened one at a time.
    void SetActiveAll(bool /*activate*/) {
        if (auto* o = EquipWeaponDialogRoot.Get()) o->SetActive(false);
        if (auto* o = EquipDialogRoot.Get()) o->SetActive(false);
        if (auto* c = MinionDialog.Get()) c->GetObject().SetActive(false);
    }
};

}  // namespace Pellmora::Team
