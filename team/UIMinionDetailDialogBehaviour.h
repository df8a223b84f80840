#pragma once
// The minion dialog: one minion with its rank, level, attack and level-up control, and the
// ways to place it on a defender place or take it off.
#include "engine/core/Handle.h"
#include "shell/CharacterIcon.h"
#include "team/UITeamDetailDialogBehaviour.h"

namespace Pellmora::Team {

class UIMinionDetailDialogBehaviour : public UITeamDetailDialogBehaviour {
public:
    // How far the join (or move) button and the remove button stand either side of the middle.
    static constexpr float AttachButtonOffset = 110;

    // Set in the scene.
    engine::Handle<Pellmora::CharacterIcon> CharacterIcon;
};

}  // namespace Pellmora::Team
