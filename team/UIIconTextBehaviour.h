#pragma once
// One row of a status view: a pictogram and its text.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace Pellmora {

class UIIconTextBehaviour : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<engine::Image> Icon;
    engine::Handle<engine::Text> TextMesh;
};

}  // namespace Pellmora
