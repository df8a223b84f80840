/*
 * Turns each anchor image of a step into a hole. The element is copied, stripped down to what
 * draws it and given a mask that cuts into the dimmed graphic and follows the original. Each copy
 * is laid on its source at once and moved back under this object a frame later by a task nobody
 * waits for. CloneImageList tracks the copies for counting and removal.
 */
#include "progression/UITutorialMaskCutBehaviour.h"

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/task/Awaitables.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/RectTransform.h"

namespace Pellmora {

namespace {

// A list that is set but empty passes; the loop in CreateCloneUnmask then simply makes nothing.
bool AnchorsComplete(const TutorialBinder& binder) {
    if (!binder.UnMaskAnchors) return false;
    for (const auto& a : *binder.UnMaskAnchors)
        if (!a || !a->UnMaskImage.Get()) return false;
    return true;
}

// The copy keeps only what draws it: a hole has no business running the element's logic.
bool KeptOnHole(const engine::Component& c) {
    // The casts also accept derived classes, so a specialised image is kept.
    return dynamic_cast<const engine::Image*>(&c) || dynamic_cast<const engine::RectTransform*>(&c);
}

// Nothing inside a hole may take a touch meant for the element below it.
void StopCatchingTouches(engine::Object& o) {
    // Recurses because labels and icons nested in the element are copied with it and could take
    // touches too.
    for (auto* g : o.GetComponents<engine::Graphic>()) g->raycastTarget = false;
    for (auto* ch : o.Children()) StopCatchingTouches(*ch);
}

engine::task::Task<void> MoveBackNextFrame(engine::Handle<engine::Object> hole, engine::Handle<engine::Object> home,
                                           engine::task::CancellationToken token) {
    co_await engine::task::NextFrame(token);
    // Looked up again after the wait: the step may have ended within that frame and its hole been
    // destroyed.
    engine::Object* h = hole.Get();
    engine::Object* root = home.Get();
    if (h && root && !h->IsDestroyRequested()) h->SetParent(root, true);
}

}  // namespace

void UITutorialMaskCutBehaviour::CreateCloneUnmask(const TutorialBinderPtr& binder, engine::Transform* /*root*/) {
    if (!binder || !AnchorsComplete(*binder)) {
        // The binder is stored even when no hole can be made, because the navigator still needs
        // its finger anchor and step id. A null binder clears the old one.
        Binder = binder;
        return;
    }
    engine::Object& self = GetObject();
    // The dimmed layer this part lies on; holes are cut into it wherever they are parented.
    engine::Graphic* cutInto = nullptr;
    // The search starts at this object and climbs, so the nearest graphic wins; with none on the
    // way up, cutInto stays null.
    for (engine::Object* o = &self; o && !cutInto; o = o->Parent()) cutInto = o->GetComponent<engine::Graphic>();

    for (const auto& anchor : *binder->UnMaskAnchors) {
        // AnchorsComplete has already checked every anchor and image, so neither is tested again.
        engine::Image* source = anchor->UnMaskImage.Get();
        const engine::RectTransform* sourceRect = source->GetObject().GetComponent<engine::RectTransform>();
        if (!sourceRect) continue;
        engine::Object* copy = engine::Instantiate(source->GetObject(), &self);
        for (const auto& c : copy->Components())
            if (!KeptOnHole(*c)) engine::Destroy(c.get());
        StopCatchingTouches(*copy);
        auto* image = copy->GetComponent<engine::Image>();
        if (image) image->SetColor(engine::Color::White());

        const engine::Vec2 size = sourceRect->Size();
        auto* rect = copy->GetComponent<engine::RectTransform>();
        if (!rect || !image) {
            engine::Destroy(copy);
            continue;
        }
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        // With both anchors on one point, the size delta is the full size: a 120 by 80 source
        // gives (120, 80). Stretched anchors would make it an addition to the parent's size
        // instead.
        rect->SetSizeDelta(size);
        auto* mask = copy->AddComponent<engine::CutoutMask>();
        mask->cutTarget = engine::Handle<engine::Graphic>(cutInto);
        mask->fitTarget = engine::Handle<engine::RectTransform>(const_cast<engine::RectTransform*>(sourceRect));
        // Keeps the hole on an element that moves after the copy has gone home.
        mask->fitOnLateUpdate = true;
        copy->SetActive(true);
        CloneImageList.emplace_back(image);

        // Lay it exactly on the anchor, then bring it home a frame later, keeping its place.
        copy->SetParent(&source->GetObject(), true);
        // The reparenting keeps the world pose, so depth, offset and scale are reset by hand. With
        // centred anchors and pivot, (0, 0) is the middle of the source's rectangle.
        engine::Vec3 lp = copy->GetTransform().LocalPosition();
        copy->GetTransform().SetLocalPosition({lp.x, lp.y, 0});
        rect->SetAnchoredPosition({0, 0});
        copy->GetTransform().SetLocalScale({1, 1, 1});
        // The task gets handles and a token tied to this object, so it cannot touch a destroyed
        // overlay.
        MoveBackNextFrame(copy->GetHandle(), self.GetHandle(), engine::task::GetCancellationTokenOnDestroy(self)).Forget();
    }
    Binder = binder;
}

void UITutorialMaskCutBehaviour::DestroyRegisteredClone() {
    // Whole objects are destroyed, not just their images. Binder is left alone, so the step id
    // stays readable once the holes are gone.
    for (auto& h : CloneImageList)
        if (engine::Image* image = h.Get()) engine::Destroy(&image->GetObject());
    CloneImageList.clear();
}

int UITutorialMaskCutBehaviour::HoleCount() const {
    int n = 0;
    // A handle can still resolve while its object waits to be destroyed; such a hole is not
    // counted.
    for (const auto& h : CloneImageList)
        if (engine::Image* image = h.Get(); image && !image->GetObject().IsDestroyRequested()) ++n;
    return n;
}

}  // namespace Pellmora
