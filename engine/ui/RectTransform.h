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
//
// The rectangle and the on-screen rectangle are kept, and worked out again only when the
// fields, the Transform (or one above it), the parent's rectangle or the screen size changed.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/ui/LayoutInput.h"
#include "engine/render/Texture.h"  // Rect

namespace engine {

class RectTransform : public Clonable<RectTransform> {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    // Assign whole values (see LayoutInput).
    LayoutInput<Vec2> anchorMin{{0.5f, 0.5f}};
    LayoutInput<Vec2> anchorMax{{0.5f, 0.5f}};
    LayoutInput<Vec2> pivot{{0.5f, 0.5f}};
    LayoutInput<Vec2> sizeDelta{{100, 100}};
    LayoutInput<Vec2> anchoredPosition{Vec2{}};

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
    // The same for every rect transform of a subtree, top down: one pass in which those that
    // nothing changed for are only checked, and no pass at all while nothing layout reads has
    // changed anywhere since the last one over this root (see LayoutStamp).
    static void SyncTree(const Object& root);
    // WorldRect as of the last Sync or SyncTree (right after a layout pass).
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
    struct Fields {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    };
    Fields CurrentFields() const { return {anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition}; }
    const RectTransform* ParentRect() const;
    Vec2 AnchorReference(Vec2 parentSize, Vec2 parentPivot) const;
    Vec2 ParentSize(Vec2& parentPivot) const;
    bool IsRootCanvas() const;
    // Refreshes this one given its parent's rect transform (refreshed already) and the newest
    // Transform stamp above it; returns the newest stamp up to and including it.
    uint64_t Refresh(const RectTransform* parent, bool rootCanvas, uint64_t stampsAbove) const;
    void Recompute() const;
    static void SyncBelow(const Object& o, const RectTransform* parent, uint64_t stampsAbove);

    mutable Vec2 written_{};
    mutable bool hasWritten_ = false;
    // What the kept rectangles were worked out from, and when (Transform clock). A copy starts
    // without them.
    struct Kept {
        bool valid = false;
        bool rootCanvas = false;
        const RectTransform* parent = nullptr;
        Fields seen{};
        Vec2 screen{};
        Rect rect{};
        Rect world{};
        uint64_t builtAt = 0;      // rect worked out
        uint64_t rectChanged = 0;  // rect last came out different: children follow
        uint64_t stamps = 0;       // newest Transform stamp from the root down to here
        uint64_t worldAt = 0;      // world worked out
        bool treeSynced = false;   // the subtree from here, by SyncTree, as of treeStamp
        LayoutStamp treeStamp{};
        Kept() = default;
        Kept(const Kept&) {}
        Kept& operator=(const Kept&) { return *this; }
    };
    mutable Kept kept_;
};

}  // namespace engine
