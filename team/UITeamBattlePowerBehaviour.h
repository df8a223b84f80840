#pragma once
// The team power caption and number beside the hero.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace Pellmora::Team {

class UITeamBattlePowerBehaviour : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<engine::Text> CaptionTextMesh;
    engine::Handle<engine::Text> PowerNumberTextMesh;
};

}  // namespace Pellmora::Team
