#pragma once
// The join-position view: the eight defender places, wiggling, and the chosen minion that
// flies to the place tapped.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "team/UIMinionIconBehaviour.h"
#include "team/UIShakeAppealBehaviour.h"
#include "team/UITeamStateAbstract.h"

namespace Pellmora::Team {

class UIMinionSelectJoinPosBehaviour : public UITeamStateAbstract {
public:
    // Set in the scene.
    std::vector<UIMinionIconBehaviour*> MinionsOfUnion;  // one per place, in place order
    std::vector<engine::Handle<UIShakeAppealBehaviour>> ShakeAppeal;
    engine::Handle<engine::Button> BackButton;
    engine::Handle<engine::Button> CancelButton;
    engine::Handle<engine::Text> TextMeshTotalPower;
    engine::Handle<engine::Object> ChoiceRoot;
    engine::Handle<UIMinionIconBehaviour> ChoiceIcon;
    engine::Handle<UIMinionIconBehaviour> ChoiceIconForMove;
    engine::Handle<engine::Text> TextChoiceMinionPower;
    engine::Handle<engine::Text> TextChoiceMinionLv;
    float MoveStartPosOffsetY = 0;
};

}  // namespace Pellmora::Team
