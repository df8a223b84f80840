#pragma once
// Canvases: the roots UI is drawn and hit-tested from. A root canvas covers the whole screen in
// screen pixels. Overlay canvases draw over camera canvases; among each kind, a higher sorting
// order draws later (on top), and equal orders draw in the order the canvases were enabled.
// Inside a canvas, objects draw in hierarchy order (a later sibling on top of an earlier one).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/ui/LayoutInput.h"

namespace engine {

class Canvas : public Clonable<Canvas> {
public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    float planeDistance = 100;     // for camera canvases: how far in front of the camera
    Handle<Camera> worldCamera;    // for camera canvases
    // A nested canvas draws with its own sorting order when set; otherwise it is part of its
    // parent canvas.
    LayoutInput<bool> overrideSorting = false;

    Camera* WorldCamera() const { return worldCamera.Get(); }
    void SetWorldCamera(Camera* c) { worldCamera = Handle<Camera>(c); }
    float ScaleFactor() const { return 1; }
    // No canvas above it (or it overrides sorting).
    bool IsRootCanvas() const;
    // Order of enabling, to break ties between equal sorting orders.
    uint64_t Sequence() const { return sequence_.v; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    struct Seq {  // a copy of a canvas is a new canvas
        uint64_t v = 0;
        Seq() = default;
        Seq(const Seq&) {}
        Seq& operator=(const Seq&) { return *this; }
    } sequence_;
};

// Fades and locks a subtree of UI.
class CanvasGroup : public Clonable<CanvasGroup> {
public:
    float alpha = 1;
    bool interactable = true;    // selectables below accept input
    bool blocksRaycasts = true;  // graphics below catch touches
    bool ignoreParentGroups = false;

    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};

namespace ui {
// The product of the enabled canvas groups' alphas from the object up (stopping after one that
// ignores its parents).
float GroupAlpha(const Object& o);
bool GroupInteractable(const Object& o);
bool GroupBlocksRaycasts(const Object& o);
}  // namespace ui

}  // namespace engine
