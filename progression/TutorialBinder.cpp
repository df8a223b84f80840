/*
 * Fills in and looks up the binders that hosts keep per step. Lookups run through the list in
 * order and skip null entries. TryGet asks the save data before it searches, so false means either
 * that the step is not due or that the host has no binder for it.
 */
#include "progression/TutorialBinder.h"

#include "data/SaveData.h"

namespace Pellmora {

void TutorialBinder::SetFingerAnchor(engine::Transform* anchor) {
    FingerAnchor = engine::Handle<engine::Object>(anchor ? &anchor->GetObject() : nullptr);
}

void TutorialBinder::SetUnMaskImage(int index, engine::Image* image, bool withSameFingerAnchor) {
    // Tested while still signed: -1 is refused here, before the cast to size_t could turn it into
    // a huge index.
    if (!UnMaskAnchors || index < 0 || index >= static_cast<int>(UnMaskAnchors->size())) return;
    auto& anchor = (*UnMaskAnchors)[static_cast<size_t>(index)];
    // An empty slot gets an anchor, so that the image a host fills in is not lost.
    if (!anchor) anchor = std::make_shared<TutorialAnchor>();
    anchor->SetUnMaskImage(image);
    // A null image clears the finger anchor as well.
    if (withSameFingerAnchor) SetFingerAnchor(image ? &image->GetTransform() : nullptr);
}

namespace TutorialBinderExtension {

TutorialBinderPtr Find(const TutorialBinderList* binders, TutorialId id) {
    if (!binders) return nullptr;
    for (const auto& b : *binders)
        if (b && b->Id == id) return b;
    return nullptr;
}

bool TryGet(const TutorialBinderList* binders, TutorialId id, TutorialBinderPtr& out) {
    // Cleared first, so a caller that reuses out cannot keep the binder of an earlier step.
    out = nullptr;
    if (!SaveData::Tutorial::IsNext(id)) return false;
    out = Find(binders, id);
    return out != nullptr;
}

bool IsCompleted(const TutorialBinder* binder) {
    if (!binder) return true;
    return SaveData::Tutorial::IsCompleted(binder->Id);
}

}  // namespace TutorialBinderExtension
}  // namespace Pellmora
