#pragma once
// The hero's level, maximum level, attack, defence and hit points, with the cost panel.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "team/UIRequireAssetsBehaviour.h"

namespace Pellmora::Team {

class UIStatusGroupBehaviour : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<engine::Text> TextMeshTotalPower;  // carries what the scene gives it
    engine::Handle<engine::Text> TextMeshLv;
    engine::Handle<engine::Text> TextMeshLvMax;
    engine::Handle<engine::Text> TextMeshHp;
    engine::Handle<engine::Text> TextMeshAttack;
    engine::Handle<engine::Text> TextMeshDefense;
    engine::Handle<UIRequireAssetsBehaviour> ReqResources;
};

}  // namespace Pellmora::Team
