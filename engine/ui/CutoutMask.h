#pragma once
// Cut-out masks for overlays that dim the screen around an element: a CutoutMask is a hole in a
// graphic (the one given, else the nearest one above it in the hierarchy), optionally following
// another rectangle every late frame. The graphics of a hole's own object are never drawn and
// never catch touches. CutoutRaycastFilter, beside the dimming graphic, lets touches through
// the hole of its target mask only: everywhere else the dimming layer takes them.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Graphic;
class RectTransform;

class CutoutMask : public Clonable<CutoutMask> {
public:
    Handle<Graphic> cutTarget;        // none: the nearest graphic above
    Handle<RectTransform> fitTarget;  // the rectangle to match
    bool fitOnLateUpdate = false;

    // Matches the fit target's screen rectangle now.
    void FitTo(const RectTransform& target);
    void Fit();
    // The hole on screen.
    Rect HoleRect() const;
    // The graphic this hole is cut into.
    const Graphic* CutGraphic() const;

protected:
    void LateUpdate() override;
    void OnEnable() override;
    void OnDestroy() override;
};

class CutoutRaycastFilter : public Clonable<CutoutRaycastFilter>, public RaycastFilter {
public:
    Handle<CutoutMask> targetMask;
    bool IsRaycastLocationValid(Vec2 screenPoint) const override;
};

}  // namespace engine
