#pragma once
// Scroll views and clipping. A scroll view moves its content with the dragging pointer inside
// its viewport, clamped so that the content never leaves a gap it could fill. RectMask2D clips
// the drawing and the touches of everything below it to its rectangle.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Signal.h"

namespace engine {

class RectTransform;

class RectMask2D : public Clonable<RectMask2D> {};

class ScrollRect : public Clonable<ScrollRect>, public PointerHandler {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // none: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    Signal<Vec2> onValueChanged;  // the normalised position

    // 0..1 on each axis: (0, 0) shows the bottom-left of the content, (0, 1) its top-left.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    void StopMovement() {}

    bool HandlesPress() const override { return false; }
    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData&) override {}

    // Moves the content back inside its limits.
    void Clamp();

private:
    const RectTransform* Viewport() const;
};

}  // namespace engine
