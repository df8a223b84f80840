#pragma once
// The level-up cost panel: coins, and up to two more items, each "held/needed".
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace Pellmora::Team {

class UIRequireAssetsBehaviour : public engine::Component {
public:
    // Set in the scene; an unset text skips its entry.
    engine::Handle<engine::Text> TextMeshRequireCoin;
    engine::Handle<engine::Object> RequireItemA;
    engine::Handle<engine::Object> RequireItemB;
    engine::Handle<engine::Text> TextMeshRequireItemA;
    engine::Handle<engine::Text> TextMeshRequireItemB;
};

}  // namespace Pellmora::Team
