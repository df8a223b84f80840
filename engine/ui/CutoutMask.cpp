/*
 * Sizes and places a mask's rectangle over a target, finds the graphic the mask cuts, and turns
 * touches inside the hole away from the dimming graphic.
 */
#include "engine/ui/CutoutMask.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void CutoutMask::OnEnable() { ui_detail::UiSystem::AddUnique(ui_detail::UiSystem::Get().cutouts, this); }
void CutoutMask::OnDestroy() { ui_detail::UiSystem::Prune(ui_detail::UiSystem::Get().cutouts, this); }

void CutoutMask::LateUpdate() {
    if (fitOnLateUpdate) Fit();
}

void CutoutMask::Fit() {
    if (const RectTransform* t = fitTarget.Get()) FitTo(*t);
}

void CutoutMask::FitTo(const RectTransform& target) {
    RectTransform* own = GetObject().GetOrAddComponent<RectTransform>();
    Rect want = target.WorldRect();
    Vec3 s = GetTransform().LossyScale();
    // The size is local, so the scale is divided out: a target 200 wide under scale 2 needs 100. A
    // zero scale counts as 1 to avoid dividing by zero.
    float sx = s.x != 0 ? std::fabs(s.x) : 1.f, sy = s.y != 0 ? std::fabs(s.y) : 1.f;
    own->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, want.width / sx);
    own->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, want.height / sy);
    Vec3 p = own->Position();
    // The position is that of the pivot: x 100, width 200 and pivot 0.5 give 200.
    own->SetPosition({want.x + want.width * own->pivot.x, want.y + want.height * own->pivot.y, p.z});
}

Rect CutoutMask::HoleRect() const {
    if (const auto* rt = GetObject().GetComponent<RectTransform>()) return rt->WorldRect();
    return {};
}

const Graphic* CutoutMask::CutGraphic() const {
    if (const Graphic* g = cutTarget.Get()) return g;
    for (Object* o = GetObject().Parent(); o; o = o->Parent())
        if (const Graphic* g = o->GetComponent<Graphic>()) return g;
    return nullptr;
}

bool CutoutRaycastFilter::IsRaycastLocationValid(Vec2 p) const {
    const CutoutMask* m = targetMask.Get();
    // Without a live, active mask there is no hole, so the graphic catches touches everywhere.
    if (!m || m->IsDestroyRequested() || !m->IsActiveAndEnabled()) return true;
    return !m->HoleRect().Contains(p);
}

}  // namespace engine
