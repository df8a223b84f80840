#pragma once
// Where the team screen stands its 3D hero: the world height of the anchor.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace Pellmora::Team {

class UITeamHeroModelBehaviour : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<engine::Object> Anchor3d;
};

}  // namespace Pellmora::Team
