#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <functional>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIParticle.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace ui_detail {

UiSystem& UiSystem::Get() {
    Engine& e = Engine::Current();
    auto& s = e.GetService<UiSystem>();
    // The first call for an engine hooks the UI into its frame; the flag keeps later calls from
    // adding the handlers again.
    if (!s.registered) {
        s.registered = true;
        // The input snapshot must exist before the first hit test reads it.
        (void)Input::MousePosition();
        e.AddPhaseHandler(Phase::Input, [&s] {
            ui::UpdateLayout();
            s.ProcessInput();
        });
        // Layout before particles and attractors read UI positions; attractors after particles moved.
        e.AddPhaseHandler(Phase::Animate, [] { ui::UpdateLayout(); }, -150);
        e.AddPhaseHandler(Phase::Animate, [&s, &e] {
            // Loops over a copy, so a step that changes the list of attractors can't upset the
            // loop; the handle and state are checked just before each step.
            auto list = s.attractors;
            for (auto& h : list)
                if (auto* a = h.Get(); a && !a->IsDestroyRequested() && a->IsActiveAndEnabled())
                    a->Step(a->useUnscaledTime ? e.Time().unscaledDeltaTime : e.Time().deltaTime);
        }, -90);
        e.AddPhaseHandler(Phase::LateUpdate, [] { ui::UpdateLayout(); }, 1000);
    }
    return s;
}

}  // namespace ui_detail

using ui_detail::UiSystem;

namespace {

int Depth(const Object& o) {
    int d = 0;
    for (const Object* p = o.Parent(); p; p = p->Parent()) ++d;
    return d;
}

std::vector<Canvas*> RootCanvases() {
    auto& s = UiSystem::Get();
    UiSystem::Prune(s.canvases);
    std::vector<Canvas*> out;
    for (auto& h : s.canvases) {
        Canvas* c = h.Get();
        if (c && !c->IsDestroyRequested() && c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    }
    // Camera canvases get key 0 and overlays key 1, and the key is compared first: a camera canvas
    // with order 50 still comes before, and so under, an overlay with order 0. Sequence settles
    // what is left.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        int ka = a->renderMode == Canvas::RenderMode::ScreenSpaceOverlay ? 1 : 0;
        int kb = b->renderMode == Canvas::RenderMode::ScreenSpaceOverlay ? 1 : 0;
        if (ka != kb) return ka < kb;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->Sequence() < b->Sequence();
    });
    return out;
}

struct Entry {
    Graphic* graphic;
    const Canvas* canvas;
    Rect rect;
    std::optional<Rect> clip;
    float alpha;
    bool isHole;
};

// No value means unclipped, so rectangles that don't meet must give an empty rectangle instead.
// Spans 0 to 100 and 150 to 200 give x0 = 150 and x1 = 100, and the width is held at 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, Rect b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->XMax(), b.XMax()), y1 = std::min(a->YMax(), b.YMax());
    return Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Adds an object's graphics before those of its children, which gives the drawing order. The clip
// and alpha are passed by value, so what a mask or group changes reaches its own subtree and not
// its siblings. An inactive object drops its whole subtree.
void Collect(Object& o, const Canvas* canvas, std::optional<Rect> clip, float alpha, std::vector<Entry>& out, bool isRoot) {
    if (!o.ActiveSelf()) return;
    if (!isRoot) {
        if (auto* c = o.GetComponent<Canvas>(); c && c->Enabled() && c->overrideSorting) return;  // drawn as its own root
    }
    for (auto* g : o.GetComponents<CanvasGroup>())
        if (g->Enabled()) alpha *= g->alpha;
    bool hole = false;
    // Entries of a hole's object stay in the list but are marked, and both drawing and hit testing
    // pass over them.
    for (auto* m : o.GetComponents<CutoutMask>())
        if (m->Enabled()) hole = true;
    for (auto* g : o.GetComponents<Graphic>()) {
        if (!g->Enabled() || g->IsDestroyRequested()) continue;
        RectTransform& rt = g->GetRectTransform();
        out.push_back({g, canvas, rt.WorldRectAsLaidOut(), clip, alpha, hole});
    }
    // Runs after the object's own graphics were added, so a mask clips its descendants but not the
    // graphic beside it. Nested masks narrow the clip further.
    for (auto* m : o.GetComponents<RectMask2D>()) {
        if (!m->Enabled()) continue;
        if (auto* rt = o.GetComponent<RectTransform>()) clip = Intersect(clip, rt->WorldRectAsLaidOut());
    }
    auto children = o.Children();
    for (Object* c : children) Collect(*c, canvas, clip, alpha, out, false);
}

std::vector<Entry> Entries() {
    std::vector<Entry> out;
    for (Canvas* c : RootCanvases()) {
        // What moved since the last layout (a handler of an earlier pointer change) is seen.
        RectTransform::SyncTree(c->GetObject());
        Collect(c->GetObject(), c, std::nullopt, 1.f, out, true);
    }
    return out;
}

// One enabled filter that says no is enough to let the point through to whatever lies below.
bool PassesFilters(const Graphic& g, Vec2 p) {
    for (auto& c : g.GetObject().Components()) {
        if (c->IsDestroyRequested() || !c->Enabled()) continue;
        if (auto* f = dynamic_cast<const RaycastFilter*>(c.get()); f && !f->IsRaycastLocationValid(p)) return false;
    }
    return true;
}

// Walks from the last drawn entry to the first and returns the first that catches the point. An
// entry that is clipped away, in a group that doesn't block, or filtered out doesn't end the
// search, so the graphic under it can still be hit.
Graphic* Hit(const std::vector<Entry>& entries, Vec2 p) {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const Entry& e = *it;
        if (e.isHole || !e.graphic->raycastTarget) continue;
        if (!e.rect.Contains(p) || (e.clip && !e.clip->Contains(p))) continue;
        if (!ui::GroupBlocksRaycasts(e.graphic->GetObject())) continue;
        if (!PassesFilters(*e.graphic, p)) continue;
        return e.graphic;
    }
    return nullptr;
}

bool HasHandler(const Object& o, bool drag) {
    for (auto& c : o.Components()) {
        if (c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<const PointerHandler*>(c.get()); h && (drag ? h->HandlesDrag() : h->HandlesPress())) return true;
    }
    return false;
}

// Presses and drags are looked up separately, so one hit can find a button for the press and an
// object further up for the drag.
Object* FindHandler(Graphic* hit, bool drag) {
    if (!hit) return nullptr;
    for (Object* o = &hit->GetObject(); o; o = o->Parent())
        if (HasHandler(*o, drag)) return o;
    return nullptr;
}

// Gathers handles before calling anything, because a handler may add, disable or destroy
// components of the target. Each is checked again just before its call, so one switched off by an
// earlier handler hears nothing.
void Send(Object* target, bool drag, const std::function<void(PointerHandler&)>& call) {
    if (!target) return;
    std::vector<Handle<Component>> list;
    for (auto& c : target->Components())
        if (dynamic_cast<PointerHandler*>(c.get())) list.emplace_back(c.get());
    for (auto& h : list) {
        Component* c = h.Get();
        if (!c || c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
        auto* ph = dynamic_cast<PointerHandler*>(c);
        if (drag ? ph->HandlesDrag() : ph->HandlesPress()) call(*ph);
    }
}

}  // namespace

namespace ui_detail {

// Ends the press without a click: the handlers still get OnPointerUp, and OnEndDrag if a drag had
// begun, so they don't stay stuck in a pressed state. Does nothing when no press is held.
void UiSystem::CancelPress() {
    if (!pressed) return;
    PointerEventData e;
    e.position = lastPosition;
    e.pressPosition = pressPosition;
    Object* target = pressTarget.Get();
    Object* drag = dragTarget.Get();
    bool wasDragging = dragging;
    // Cleared before any handler runs: one that calls SetInputEnabled(false) comes back into
    // CancelPress, finds nothing pressed and returns, instead of sending the events twice.
    pressed = dragging = eligibleForClick = false;
    pressTarget = nullptr;
    dragTarget = nullptr;
    Send(target, false, [&](PointerHandler& h) { h.OnPointerUp(e); });
    if (wasDragging) Send(drag, true, [&](PointerHandler& h) { h.OnEndDrag(e); });
}

void UiSystem::ProcessInput() {
    if (!inputEnabled) {
        CancelPress();
        return;
    }
    auto changes = Input::PointerChanges();
    for (const auto& ch : changes) {
        if (!inputEnabled) { CancelPress(); return; }
        PointerEventData e;
        e.position = ch.position;
        switch (ch.kind) {
            case PointerChange::Kind::Down: {
                CancelPress();
                beforePress.Emit(ch.position);
                Graphic* hit = Hit(Entries(), ch.position);
                pressed = true;
                eligibleForClick = true;
                dragging = false;
                pressPosition = lastPosition = ch.position;
                pressGraphic = Handle<Graphic>(hit);
                pressTarget = Handle<Object>(FindHandler(hit, false));
                dragTarget = Handle<Object>(FindHandler(hit, true));
                e.pressPosition = ch.position;
                e.hitGraphic = hit;
                Send(pressTarget.Get(), false, [&](PointerHandler& h) { h.OnPointerDown(e); });
                break;
            }
            case PointerChange::Kind::Move: {
                if (!pressed) { lastPosition = ch.position; break; }
                e.pressPosition = pressPosition;
                e.delta = ch.position - lastPosition;
                e.hitGraphic = pressGraphic.Get();
                lastPosition = ch.position;
                if (!dragging && dragTarget && (ch.position - pressPosition).Length() >= ui::DragThreshold) {
                    dragging = true;
                    if (dragTarget.Get() != pressTarget.Get()) eligibleForClick = false;
                    e.dragging = true;
                    Send(dragTarget.Get(), true, [&](PointerHandler& h) { h.OnBeginDrag(e); });
                }
                if (dragging) {
                    e.dragging = true;
                    Send(dragTarget.Get(), true, [&](PointerHandler& h) { h.OnDrag(e); });
                }
                break;
            }
            case PointerChange::Kind::Up: {
                if (!pressed) break;
                e.pressPosition = pressPosition;
                e.delta = ch.position - lastPosition;
                e.hitGraphic = pressGraphic.Get();
                e.dragging = dragging;
                Object* target = pressTarget.Get();
                Object* drag = dragTarget.Get();
                bool click = eligibleForClick && target && FindHandler(Hit(Entries(), ch.position), false) == target;
                bool wasDragging = dragging;
                pressed = dragging = eligibleForClick = false;
                pressTarget = nullptr;
                dragTarget = nullptr;
                Handle<Object> keep(target);
                Send(target, false, [&](PointerHandler& h) { h.OnPointerUp(e); });
                if (click && keep) Send(keep.Get(), false, [&](PointerHandler& h) { h.OnPointerClick(e); });
                if (wasDragging) Send(drag, true, [&](PointerHandler& h) { h.OnEndDrag(e); });
                lastPosition = ch.position;
                break;
            }
        }
    }
}

}  // namespace ui_detail

namespace ui {

void SetInputEnabled(bool enabled) {
    auto& s = UiSystem::Get();
    s.inputEnabled = enabled;
    // Ends a held press right away instead of waiting for the next Phase::Input.
    if (!enabled) s.CancelPress();
}

bool InputEnabled() { return UiSystem::Get().inputEnabled; }

Event<Vec2>& BeforePress() { return UiSystem::Get().beforePress; }

Graphic* HitTest(Vec2 p) {
    if (!InputEnabled()) return nullptr;
    UpdateLayout();
    return Hit(Entries(), p);
}

Object* PressTargetAt(Vec2 p) { return FindHandler(HitTest(p), false); }

bool IsPointerOverUI(Vec2 p) { return HitTest(p) != nullptr; }

Vec2 ScreenCenterOf(const Object& o) {
    // Without a rectangle, the object's position is taken as screen pixels directly.
    if (auto* rt = o.GetComponent<RectTransform>()) return rt->WorldRect().Center();
    Vec3 p = o.GetTransform().Position();
    return {p.x, p.y};
}

void UpdateLayout() {
    auto& s = UiSystem::Get();
    UiSystem::Prune(s.layouts);
    std::vector<LayoutGroup*> groups;
    for (auto& h : s.layouts)
        if (auto* g = h.Get(); g && !g->IsDestroyRequested() && g->IsActiveAndEnabled()) groups.push_back(g);
    // Deepest groups come first, so depths 2, 5, 3 become 5, 3, 2. Fitting goes in this order,
    // because a parent's preferred size can depend on its children's sizes; the layout loop below
    // goes in reverse, because a parent places its children.
    std::stable_sort(groups.begin(), groups.end(), [](LayoutGroup* a, LayoutGroup* b) { return Depth(a->GetObject()) > Depth(b->GetObject()); });
    // Sizes from the leaves up, then places from the root down; a group that reads the same as
    // when it last ran is left as it is.
    for (LayoutGroup* g : groups) {
        auto* fit = g->GetObject().GetComponent<ContentSizeFitter>();
        auto* rt = g->GetObject().GetComponent<RectTransform>();
        // The two passes are remembered separately, so a group can skip fitting and still be laid
        // out.
        if (!fit || !fit->Enabled() || !rt || !g->Changed(LayoutGroup::Pass::Fit)) continue;
        Vec2 size = g->PreferredSize();
        if (fit->horizontalFit == ContentSizeFitter::FitMode::PreferredSize)
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
        if (fit->verticalFit == ContentSizeFitter::FitMode::PreferredSize)
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
        g->Remember(LayoutGroup::Pass::Fit);
    }
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        if (!(*it)->Changed(LayoutGroup::Pass::Layout)) continue;
        (*it)->SetLayout();
        (*it)->Remember(LayoutGroup::Pass::Layout);
    }
    // Bring every Transform in line with its rectangle.
    for (Canvas* c : RootCanvases()) RectTransform::SyncTree(c->GetObject());
}

// Uses the same entries as hit testing, so what is drawn and what can be touched come from one
// order and one set of clips.
std::vector<UIDrawItem> CollectDrawList() {
    UpdateLayout();
    auto entries = Entries();
    std::vector<UIDrawItem> out;
    out.reserve(entries.size());
    auto& s = UiSystem::Get();
    UiSystem::Prune(s.cutouts);
    for (const Entry& e : entries) {
        if (e.isHole) continue;
        UIDrawItem item;
        item.graphic = e.graphic;
        item.canvas = e.canvas;
        item.rect = e.rect;
        item.clip = e.clip;
        item.color = e.graphic->color;
        // Only the item's copy of the colour is faded; the graphic keeps its own alpha, so group
        // alpha doesn't build up from frame to frame.
        item.color.a *= e.alpha;
        if (dynamic_cast<const RawImage*>(e.graphic)) item.kind = UIDrawItem::Kind::RawImage;
        else if (dynamic_cast<const Text*>(e.graphic)) item.kind = UIDrawItem::Kind::Text;
        else if (dynamic_cast<const UIParticle*>(e.graphic)) item.kind = UIDrawItem::Kind::Particles;
        else item.kind = UIDrawItem::Kind::Image;
        // A hole is attached to the one graphic it cuts, so graphics above or below that one are
        // drawn whole. Several masks may cut the same graphic.
        for (auto& h : s.cutouts) {
            CutoutMask* m = h.Get();
            if (m && m->IsActiveAndEnabled() && !m->IsDestroyRequested() && m->CutGraphic() == e.graphic)
                item.holes.push_back(m->HoleRect());
        }
        out.push_back(std::move(item));
    }
    return out;
}

}  // namespace ui

}  // namespace engine
