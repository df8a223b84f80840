/*
 * Scrolls by moving the content's anchored position, measuring content and viewport by their
 * screen rectangles. Positions are reported from 0, at the left or bottom, to 1, at the right or
 * top. Dragging moves first and then clamps, while setting a position computes the exact shift.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Without a viewport of its own, the object's rectangle serves, which may be null too.
const RectTransform* ScrollRect::Viewport() const {
    if (const RectTransform* v = viewport.Get()) return v;
    return GetObject().GetComponent<RectTransform>();
}

Vec2 ScrollRect::NormalizedPosition() const {
    const RectTransform* c = content.Get();
    const RectTransform* v = Viewport();
    if (!c || !v) return {0, 0};
    Rect cr = c->WorldRect(), vr = v->WorldRect();
    Vec2 out{0, 0};
    if (cr.width > vr.width) out.x = math::Clamp01((vr.x - cr.x) / (cr.width - vr.width));
    // With a view of 100 at y 0 and content of 300 at y -150, this is 150 / 200, or 0.75.
    if (cr.height > vr.height) out.y = math::Clamp01((vr.y - cr.y) / (cr.height - vr.height));
    else out.y = 1;  // a short list sits at its top
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    RectTransform* c = content.Get();
    const RectTransform* v = Viewport();
    if (!c || !v) return;
    Rect cr = c->WorldRect(), vr = v->WorldRect();
    Vec2 shift{0, 0};
    // The inverse of NormalizedPosition: finds where the content's edge should be and subtracts
    // where it is. Content that fits on an axis isn't shifted there.
    if (cr.width > vr.width) shift.x = (vr.x - math::Clamp01(n.x) * (cr.width - vr.width)) - cr.x;
    if (cr.height > vr.height) shift.y = (vr.y - math::Clamp01(n.y) * (cr.height - vr.height)) - cr.y;
    if (shift.x != 0 || shift.y != 0) {
        c->SetAnchoredPosition(c->AnchoredPosition() + shift);
        onValueChanged.Emit(NormalizedPosition());
    }
}

// The other axis is read and passed back so that it stays put.
void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

// Nothing to record: OnDrag works from the delta of each event.
void ScrollRect::OnBeginDrag(const PointerEventData&) {}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 d{horizontal ? e.delta.x : 0.f, vertical ? e.delta.y : 0.f};
    if (d.x == 0 && d.y == 0) return;
    c->SetAnchoredPosition(c->AnchoredPosition() + d);
    Clamp();
    // Emitted even if the clamp undid the whole move.
    onValueChanged.Emit(NormalizedPosition());
}

// Larger content must leave no gap at either edge. Since it can't leave gaps on both sides at
// once, one correction per axis is enough.
void ScrollRect::Clamp() {
    RectTransform* c = content.Get();
    const RectTransform* v = Viewport();
    if (!c || !v) return;
    Rect cr = c->WorldRect(), vr = v->WorldRect();
    Vec2 shift{0, 0};
    if (cr.width > vr.width) {
        if (cr.x > vr.x) shift.x = vr.x - cr.x;
        else if (cr.XMax() < vr.XMax()) shift.x = vr.XMax() - cr.XMax();
    } else if (horizontal) {
        // Content that fits is pinned to the left, and below to the top, on axes that may scroll.
        shift.x = vr.x - cr.x;
    }
    if (cr.height > vr.height) {
        if (cr.y > vr.y) shift.y = vr.y - cr.y;
        else if (cr.YMax() < vr.YMax()) shift.y = vr.YMax() - cr.YMax();
    } else if (vertical) {
        shift.y = vr.YMax() - cr.YMax();
    }
    if (shift.x != 0 || shift.y != 0) c->SetAnchoredPosition(c->AnchoredPosition() + shift);
}

}  // namespace engine
