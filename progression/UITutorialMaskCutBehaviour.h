#pragma once
// The holes of the tutorial overlay: one copy of each anchor image of a step, with a cut-out
// mask that keeps it on its anchor, cut into the dimmed layer above this part.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "progression/TutorialBinder.h"

namespace Pellmora {

class UITutorialMaskCutBehaviour : public engine::Component {
public:
    UITutorialMaskCutBehaviour() { CloneImageList.reserve(8); }

    // The step the holes were made for.
    TutorialBinderPtr Binder;
    // The hole objects made, in the order of the binder's anchors.
    std::vector<engine::Handle<engine::Image>> CloneImageList;

    // One hole per anchor; none at all when any anchor or its image is missing.
    void CreateCloneUnmask(const TutorialBinderPtr& binder, engine::Transform* root = nullptr);
    void DestroyRegisteredClone();
    UITutorialMaskCutBehaviour* SetBinder(TutorialBinderPtr binder) {
        Binder = std::move(binder);
        return this;
    }
    // The live holes.
    int HoleCount() const;
};

}  // namespace Pellmora
