#pragma once
// The equipment dialog, and its twin in a second object for swords.
#include "engine/core/Handle.h"
#include "shell/CommonIcon.h"
#include "team/UITeamDetailDialogBehaviour.h"

namespace Pellmora::Team {

class UIEquipDetailDialogBehaviour : public UITeamDetailDialogBehaviour {
public:
    // Set in the scene.
    engine::Handle<CommonIcon> Icon;
};

class UIEquipWeaponDetailDialogBehaviour : public UIEquipDetailDialogBehaviour {};

}  // namespace Pellmora::Team
