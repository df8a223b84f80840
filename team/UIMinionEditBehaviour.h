#pragma once
// The minion edit view: every owned minion in one list, with the way to the merge screen. The
// team screen's minion list and the battle's minion panel show it.
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIParticle.h"
#include "shell/ChildRef.h"
#include "team/UIMinionItemListBehaviour.h"
#include "team/UITeamStateAbstract.h"

namespace Pellmora::Team {

class UIMinionEditBehaviour : public engine::Clonable<UIMinionEditBehaviour, UITeamStateAbstract> {
public:
    // Set in the scene.
    ChildRef<engine::Text> TextMeshTotalPower;
    ChildRef<engine::Button> MergeButton;
    ChildRef<engine::Button> CancelButton;
    ChildRef<engine::Button> ButtonBack;
    ChildRef<UIMinionItemListBehaviour> PossessionMinionsList;
    std::vector<ChildRef<engine::UIParticle>> ParticlesOnJoin;
};

}  // namespace Pellmora::Team
