/*
 * Turns anchors, pivot and size delta into a rectangle and keeps the object's Transform at the
 * pivot's place. Sync climbs through the parents and SyncTree walks down from a root; both end in
 * Refresh, which compares fields and clock stamps and calls Recompute when something differs. A
 * position can change through the fields or through the Transform, and written_, the last position
 * put into the Transform, tells which. Setters therefore sync before they write, to settle an
 * earlier move, and again after.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Looks at the direct parent only: under a plain object there is no parent size, and the size
// delta is the whole size.
const RectTransform* RectTransform::ParentRect() const {
    Object* p = GetObject().Parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::IsRootCanvas() const {
    const Canvas* c = GetObject().GetComponent<Canvas>();
    return c && c->IsRootCanvas();
}

Vec2 RectTransform::ParentSize(Vec2& parentPivot) const {
    if (const RectTransform* p = ParentRect()) {
        Rect r = p->GetRect();
        parentPivot = p->pivot;
        return {r.width, r.height};
    }
    parentPivot = {0, 0};
    return {0, 0};
}

Vec2 RectTransform::AnchorReference(Vec2 ps, Vec2 pp) const {
    // Anchor box in the parent's pivot-relative space, and the point of it under our pivot.
    Vec2 origin{-ps.x * pp.x, -ps.y * pp.y};
    // For a 200 by 100 parent with pivot (0.5, 0.5) the origin is (-100, -50), and both anchors at
    // (1, 1) give (100, 50). Our own pivot matters only when the anchors are apart.
    Vec2 mn{origin.x + ps.x * anchorMin.x, origin.y + ps.y * anchorMin.y};
    Vec2 mx{origin.x + ps.x * anchorMax.x, origin.y + ps.y * anchorMax.y};
    return {mn.x + (mx.x - mn.x) * pivot.x, mn.y + (mx.y - mn.y) * pivot.y};
}

namespace {
// The newest Transform stamp of the objects above o.
uint64_t StampsAbove(const Object& o) {
    uint64_t s = 0;
    for (const Object* p = o.Parent(); p; p = p->Parent()) s = std::max(s, p->GetTransform().Stamp());
    return s;
}

// Bitwise, so T must have no padding; an unchanged NaN counts as the same.
template <class T>
bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void RectTransform::Sync() const {
    bool root = IsRootCanvas();
    const RectTransform* parent = ParentRect();
    uint64_t above = 0;
    if (parent && !root) {
        parent->Sync();
        above = parent->kept_.stamps;
    } else {
        above = StampsAbove(GetObject());
    }
    Refresh(parent, root, above);
}

void RectTransform::SyncTree(const Object& root) {
    const RectTransform* rt = root.GetComponent<RectTransform>();
    if (rt && rt->kept_.treeSynced && rt->kept_.treeStamp.Current()) return;
    SyncBelow(root, nullptr, StampsAbove(root));
    // What the pass itself moved is in line already.
    if (rt) {
        rt->kept_.treeSynced = true;
        // Taken after the pass, which may itself write fields and move Transforms; an earlier
        // stamp would already be out of date.
        rt->kept_.treeStamp = LayoutStamp::Now();
    }
}

void RectTransform::SyncBelow(const Object& o, const RectTransform* parent, uint64_t above) {
    const RectTransform* rt = o.GetComponent<RectTransform>();
    uint64_t stamps = rt ? rt->Refresh(parent, rt->IsRootCanvas(), above) : std::max(above, o.GetTransform().Stamp());
    // A hidden subtree is neither drawn nor hit: it is brought up to date when it shows again
    // (every read of a rect transform syncs it first).
    for (const Object* c : o.Children())
        if (c->ActiveSelf()) SyncBelow(*c, rt, stamps);
}

uint64_t RectTransform::Refresh(const RectTransform* parent, bool root, uint64_t above) const {
    Kept& k = kept_;
    bool dirty = !k.valid || k.parent != parent || k.rootCanvas != root || !SameBytes(k.seen, CurrentFields());
    if (!dirty && root) {
        // A root canvas covers the screen and is placed in the world under its parents.
        Vec2 screen{float(Screen::Width()), float(Screen::Height())};
        dirty = !SameBytes(screen, k.screen) || above > k.builtAt || GetTransform().Stamp() > k.builtAt;
    } else if (!dirty) {
        Vec3 lp = GetTransform().LocalPosition();
        // A parent that merely moved leaves this rectangle valid; only one whose rectangle came
        // out different matters.
        dirty = (parent && parent->kept_.rectChanged > k.builtAt) || (hasWritten_ && (lp.x != written_.x || lp.y != written_.y));
    }
    if (dirty) {
        k.parent = parent;
        k.rootCanvas = root;
        Recompute();
    }
    // Read after Recompute, which may have moved the Transform.
    k.stamps = std::max(above, GetTransform().Stamp());
    return k.stamps;
}

void RectTransform::Recompute() const {
    Kept& k = kept_;
    Transform& t = GetTransform();
    auto* self = const_cast<RectTransform*>(this);
    Rect rect;
    if (k.rootCanvas) {
        // A root canvas covers the screen, unscaled.
        Vec2 size{float(Screen::Width()), float(Screen::Height())};
        // On a root canvas these fields are results: whatever code put into them is overwritten,
        // while the pivot is kept.
        self->anchorMin = self->anchorMax = {0, 0};
        self->sizeDelta = size;
        self->anchoredPosition = {size.x * pivot.x, size.y * pivot.y};
        Vec3 p{size.x * pivot.x, size.y * pivot.y, 0};
        if (GetObject().Parent()) t.SetPosition(p);
        else t.SetLocalPosition(p);
        t.SetLocalScale({1, 1, 1});
        // Read back, since under a parent the local position can differ from p.
        written_ = {t.LocalPosition().x, t.LocalPosition().y};
        hasWritten_ = true;
        k.screen = size;
        rect = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    } else {
        Vec2 pp{0, 0}, ps{0, 0};
        if (k.parent) {
            ps = {k.parent->kept_.rect.width, k.parent->kept_.rect.height};
            pp = k.parent->pivot;
        }
        Vec2 ref = AnchorReference(ps, pp);
        Vec3 lp = t.LocalPosition();
        // With ref (100, 50), a Transform found at (130, 40) gives an anchored position of (30,
        // -10). On the first pass nothing has been written yet, so the fields win and the
        // Transform's x and y are replaced.
        if (hasWritten_ && (lp.x != written_.x || lp.y != written_.y)) {
            // Someone moved the Transform: that is where the pivot now is.
            self->anchoredPosition = Vec2{lp.x, lp.y} - ref;
        }
        Vec2 want = ref + anchoredPosition;
        if (lp.x != want.x || lp.y != want.y) t.SetLocalPosition({want.x, want.y, lp.z});
        written_ = want;
        hasWritten_ = true;
        // A parent 200 wide, anchors at 0 and 1 and a size delta of -20 give 180.
        float w = ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x;
        float h = ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y;
        rect = {-w * pivot.x, -h * pivot.y, w, h};
    }
    // Taken here because the steps above may have rewritten the fields; older values would make
    // the next Refresh recompute again.
    k.seen = CurrentFields();
    if (!k.valid || !SameBytes(rect, k.rect)) k.rectChanged = Transform::Tick();
    k.rect = rect;
    k.valid = true;
    // Read last, so that neither the tick nor the moves above look newer than this result.
    k.builtAt = Transform::Clock();
}

Vec2 RectTransform::AnchoredPosition() const {
    Sync();
    return anchoredPosition;
}

// Without the first Sync, a Transform move still waiting would be taken in by the second and
// replace p.
void RectTransform::SetAnchoredPosition(Vec2 p) {
    Sync();
    anchoredPosition = p;
    Sync();
}

void RectTransform::Stretch(Vec2 offsetMin, Vec2 offsetMax) {
    Sync();
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // Offsets (10, 10) and (-10, -20) give a size delta of (-20, -30) and, with pivot (0.5, 0.5),
    // an anchored position of (0, -5).
    sizeDelta = offsetMax - offsetMin;
    anchoredPosition = {offsetMin.x + sizeDelta.x * pivot.x, offsetMin.y + sizeDelta.y * pivot.y};
    Sync();
}

Vec2 RectTransform::OffsetMin() const {
    Sync();
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::OffsetMax() const {
    Sync();
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
    // Syncs, and reads the upper-right corner before the size changes, so that it stays in place.
    Vec2 mx = OffsetMax();
    sizeDelta = mx - v;
    anchoredPosition = {v.x + sizeDelta.x * pivot.x, v.y + sizeDelta.y * pivot.y};
    Sync();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 mn = OffsetMin();
    sizeDelta = v - mn;
    anchoredPosition = {mn.x + sizeDelta.x * pivot.x, mn.y + sizeDelta.y * pivot.y};
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    Vec2 pp;
    Vec2 ps = ParentSize(pp);
    // In a parent 400 wide, anchors at 0.25 and 0.75 already span 200, so a size of 300 needs a
    // delta of 100.
    if (axis == Axis::Horizontal) sizeDelta = {size - ps.x * (anchorMax.x - anchorMin.x), sizeDelta.y};
    else sizeDelta = {sizeDelta.x, size - ps.y * (anchorMax.y - anchorMin.y)};
    Sync();
}

Rect RectTransform::GetRect() const {
    Sync();
    return kept_.rect;
}

Rect RectTransform::WorldRect() const {
    Sync();
    return WorldRectAsLaidOut();
}

Rect RectTransform::WorldRectAsLaidOut() const {
    Kept& k = kept_;
    if (!k.valid) Sync();
    if (k.worldAt == 0 || k.stamps > k.worldAt || k.rectChanged > k.worldAt) {
        Rect r = k.rect;
        Vec3 p = GetTransform().Position();
        Vec3 s = GetTransform().LossyScale();
        float x0 = p.x + r.x * s.x, x1 = p.x + (r.x + r.width) * s.x;
        float y0 = p.y + r.y * s.y, y1 = p.y + (r.y + r.height) * s.y;
        // A negative scale swaps the corners: pivot 10, r.x -50, width 100 and scale -2 give 110
        // and -90, kept as x -90, width 200.
        k.world = {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
        // As of now: every later change has a later stamp. (Not a tick of its own: working a
        // value out changes nothing that layout reads.)
        k.worldAt = Transform::Clock();
    }
    return k.world;
}

Vec3 RectTransform::Position() const {
    Sync();
    return GetTransform().Position();
}

void RectTransform::SetPosition(Vec3 world) {
    // On a rectangle not yet synced, the closing Sync would otherwise put the position from the
    // fields back over the new one.
    Sync();
    GetTransform().SetPosition(world);
    Sync();
}

Vec3 RectTransform::LocalPosition() const {
    Sync();
    return GetTransform().LocalPosition();
}

void RectTransform::SetLocalPosition(Vec3 local) {
    Sync();
    GetTransform().SetLocalPosition(local);
    Sync();
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, Vec2& local) {
    rect.Sync();
    Vec3 l = rect.GetTransform().InverseTransformPoint({screen.x, screen.y, rect.GetTransform().Position().z});
    local = {l.x, l.y};
    // True even for a point outside the rectangle; use RectangleContainsScreenPoint to test for a
    // hit.
    return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen) {
    return rect.WorldRect().Contains(screen);
}

}  // namespace engine
