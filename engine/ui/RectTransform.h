#pragma once
// The rectangle of a UI object inside its parent's: anchors (fractions of the parent's
// rectangle), a pivot (fraction of its own), a size delta and an anchored position (pivot
// offset from the anchors' reference point), in canvas pixels.
//
// UI positions live in the object's Transform too: a rect transform keeps its Transform's local
// position equal to its pivot's place in the parent, so that Transform::Position() of a UI
// object is its pivot in screen pixels (origin bottom-left, y up) and the Transform's scale
// scales the rectangle. Code may move a UI object through its Transform (SetPosition,
// SetLocalPosition, re-parenting that keeps the world position): the rect transform takes the
// move into its anchored position the next time it is read.
#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"  // Rect

namespace engine {

class RectTransform : public Clonable<RectTransform> {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{};

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    void SetAnchorMin(Vec2 a) { Sync(); anchorMin = a; Sync(); }
    void SetAnchorMax(Vec2 a) { Sync(); anchorMax = a; Sync(); }
    void SetPivot(Vec2 p) { Sync(); pivot = p; Sync(); }
    void SetSizeDelta(Vec2 s) { Sync(); sizeDelta = s; Sync(); }
    // Stretches to the parent's rectangle with the given insets (offsets 0: fills it).
    void Stretch(Vec2 offsetMin = {}, Vec2 offsetMax = {});
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Sets the width or height, keeping anchors and pivot.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle relative to the pivot, in own (unscaled) units.
    Rect GetRect() const;
    Vec2 Size() const { Rect r = GetRect(); return {r.width, r.height}; }
    // The rectangle on screen, scale included (rotation is ignored).
    Rect WorldRect() const;
    // Pivot in screen pixels (z from the Transform).
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 local);

    // Brings the Transform and the rectangle into agreement (parents first). Every read does it.
    void Sync() const;
    // The same for this one alone, its parents being in agreement already (a top-down pass).
    void SyncSelf() const;
    // WorldRect without bringing anything into agreement first (right after a layout pass).
    Rect WorldRectAsLaidOut() const;

    // The point in the rectangle's local space (relative to its pivot) under a screen point.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, Vec2& local);
    // The same for a canvas seen through a camera: canvases are screen-aligned, so the camera
    // changes nothing.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, const class Camera* /*camera*/,
                                                   Vec2& local) {
        return ScreenPointToLocalPointInRectangle(rect, screen, local);
    }
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen);

private:
    const RectTransform* ParentRect() const;
    Vec2 AnchorReference(Vec2 parentSize, Vec2 parentPivot) const;
    Vec2 ParentSize(Vec2& parentPivot) const;
    bool IsRootCanvas() const;

    mutable Vec2 written_{};
    mutable bool hasWritten_ = false;
};

}  // namespace engine
