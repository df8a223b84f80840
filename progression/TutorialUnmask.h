#pragma once
// Activator-style cut-outs: a TutorialUnmask moves its hole to the element of the step that
// became next and names its mask; a TutorialUnmaskRaycastSetter beside the dimmed layer then
// lets touches through that mask's hole only.
#include <vector>

#include "data/TutorialId.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/RectTransform.h"

namespace Pellmora {

struct TutorialUnmaskBinder {
    TutorialId TargetId = TutorialId::None;
    // The element the hole follows during the step.
    engine::Handle<engine::RectTransform> FollowRectTransform;
};

// Needs a cut-out mask on its object (one is added when missing).
class TutorialUnmask : public engine::Component {
public:
    std::vector<TutorialUnmaskBinder> DataTable;

    engine::CutoutMask* Mask() const { return _unmask.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Handle<engine::CutoutMask> _unmask;
};

// Needs a cut-out raycast filter on its object (one is added when missing).
class TutorialUnmaskRaycastSetter : public engine::Component {
public:
    engine::CutoutRaycastFilter* Filter() const { return _filter.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Handle<engine::CutoutRaycastFilter> _filter;
};

}  // namespace Pellmora
