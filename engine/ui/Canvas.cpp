/*
 * Keeps the UI service's list of canvases up to date and works out what the canvas groups above an
 * object add up to, by walking from the object through its parents.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Object.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Canvas::IsRootCanvas() const {
    if (overrideSorting) return true;
    for (Object* p = GetObject().Parent(); p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable() {
    auto& ui = ui_detail::UiSystem::Get();
    // The number is taken once, so a canvas disabled and enabled again keeps its place among equal
    // orders.
    if (sequence_.v == 0) sequence_.v = ui.nextCanvasSequence++;
    ui_detail::UiSystem::AddUnique(ui.canvases, this);
}

void Canvas::OnDestroy() { ui_detail::UiSystem::Prune(ui_detail::UiSystem::Get().canvases, this); }

namespace ui {

namespace {
// Visits enabled groups from the object upwards until f returns false or a group ignores its
// parents; a disabled group can't end the walk.
template <class F>
void ForGroups(const Object& o, F f) {
    for (const Object* x = &o; x; x = x->Parent()) {
        for (auto* g : x->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!f(*g)) return;
            if (g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float GroupAlpha(const Object& o) {
    float a = 1;
    ForGroups(o, [&](const CanvasGroup& g) { a *= g.alpha; return true; });
    return a;
}

bool GroupInteractable(const Object& o) {
    bool ok = true;
    ForGroups(o, [&](const CanvasGroup& g) { if (!g.interactable) ok = false; return ok; });
    return ok;
}

bool GroupBlocksRaycasts(const Object& o) {
    bool ok = true;
    ForGroups(o, [&](const CanvasGroup& g) { if (!g.blocksRaycasts) ok = false; return ok; });
    return ok;
}

}  // namespace ui

}  // namespace engine
