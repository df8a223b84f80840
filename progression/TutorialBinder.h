#pragma once
// What a host screen hands the tutorial overlay for one step: the step, where the finger
// points and which elements are cut out of the dimmed layer. Hosts keep one binder per step
// they can run and may fill images at run time for elements made on the fly.
#include <memory>
#include <optional>
#include <vector>

#include "data/TutorialId.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace Pellmora {

struct TutorialAnchor {
    // The image whose rectangle is cut out.
    engine::Handle<engine::Image> UnMaskImage;

    void SetUnMaskImage(engine::Image* image) { UnMaskImage = engine::Handle<engine::Image>(image); }
};
using TutorialAnchorPtr = std::shared_ptr<TutorialAnchor>;

struct TutorialBinder {
    TutorialId Id = TutorialId::None;
    // Where the tap finger points (the object whose transform it sits on).
    engine::Handle<engine::Object> FingerAnchor;
    // Unset, or with empty entries, when the scene left them out.
    std::optional<std::vector<TutorialAnchorPtr>> UnMaskAnchors;

    void SetFingerAnchor(engine::Transform* anchor);
    // Nothing happens for an index outside the anchors or when they are unset; with
    // withSameFingerAnchor the finger points at the image too.
    void SetUnMaskImage(int index, engine::Image* image, bool withSameFingerAnchor);
};
using TutorialBinderPtr = std::shared_ptr<TutorialBinder>;
using TutorialBinderList = std::vector<TutorialBinderPtr>;

namespace TutorialBinderExtension {

// The first binder of that step; none for a missing list or no match.
TutorialBinderPtr Find(const TutorialBinderList* binders, TutorialId id);
// The binder of id, only while id is the next step; out is none when false.
bool TryGet(const TutorialBinderList* binders, TutorialId id, TutorialBinderPtr& out);
// A missing binder counts as completed.
bool IsCompleted(const TutorialBinder* binder);

}  // namespace TutorialBinderExtension

}  // namespace Pellmora
