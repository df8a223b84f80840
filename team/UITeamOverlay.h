#pragma once
// The team screen's short overlay text ("Already reached max level", ...).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Pellmora::Team {

class UITeamOverlay : public engine::Clonable<UITeamOverlay> {
public:
    // Set in the scene.
    float DisplayTimeForSecond = 2.5f;
    float FadeTimeForSecond = 1.0f;
    engine::Handle<engine::CanvasGroup> Group;
    engine::Handle<engine::Text> TextMesh;
};

}  // namespace Pellmora::Team
