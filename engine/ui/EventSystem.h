#pragma once
// UI input and drawing order. At the start of every frame (Phase::Input, after the input
// snapshot) the UI replays the frame's pointer changes: a press goes to the top-most graphic
// under the pointer that catches touches (draw order: the last drawn is hit first), and from
// there to the nearest object up the hierarchy with a PointerHandler (a button, toggle, slider,
// PointerEvents...). Releasing over the same handler clicks it. Moving a pressed pointer more
// than DragThreshold pixels starts a drag on the nearest handler that drags (a scroll view or a
// slider); when that is not the pressed handler the press no longer clicks.
// SetInputEnabled(false) turns all of this off: no UI element hears the pointer.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"
#include "engine/ui/Signal.h"

namespace engine {

class Graphic;
class Canvas;
class Object;

struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;  // movement since the last event
    Graphic* hitGraphic = nullptr;
    bool dragging = false;
};

// Mix into a component to receive pointer events of its object (and of graphics below it that
// have no handler of their own).
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // Whether it takes presses and clicks, and whether it takes drags.
    virtual bool HandlesPress() const { return true; }
    virtual bool HandlesDrag() const { return false; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

// Mix into a component beside a graphic to let touches through parts of it.
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    // False: the graphic does not catch a touch at this screen point.
    virtual bool IsRaycastLocationValid(Vec2 screenPoint) const = 0;
};

// Pointer events of an object as engine events (taps on any graphic).
class PointerEvents : public Clonable<PointerEvents>, public PointerHandler {
public:
    Signal<const PointerEventData&> onPointerDown, onPointerUp, onPointerClick;
    void OnPointerDown(const PointerEventData& e) override { onPointerDown.Emit(e); }
    void OnPointerUp(const PointerEventData& e) override { onPointerUp.Emit(e); }
    void OnPointerClick(const PointerEventData& e) override { onPointerClick.Emit(e); }
};

// What the front end draws, in order.
struct UIDrawItem {
    enum class Kind { Image, RawImage, Text, Particles };
    Kind kind = Kind::Image;
    const Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    Rect rect;                    // on screen, pixels, origin bottom-left
    Color color;                  // the graphic's colour with the canvas groups' alpha applied
    std::optional<Rect> clip;     // draw only inside this (scroll views, rect masks)
    std::vector<Rect> holes;      // cut-out masks: leave these parts undrawn
};

namespace ui {

inline constexpr float DragThreshold = 10;

void SetInputEnabled(bool enabled);
bool InputEnabled();
// Told of each press (its screen point) just before it is hit-tested: UI still moving into its
// place (a bar sliding back in) may settle there first, so that the press meets it where the
// player aimed, not where it was a moment before.
Event<Vec2>& BeforePress();

// The graphic a touch at this screen point would hit, or null.
Graphic* HitTest(Vec2 screenPoint);
// The object that would take a press at this point (the handler found from the hit graphic).
Object* PressTargetAt(Vec2 screenPoint);
bool IsPointerOverUI(Vec2 screenPoint);
// The centre of a UI object's rectangle on screen (where a test taps it).
Vec2 ScreenCenterOf(const Object& uiObject);

// Lays out every canvas (layout groups, size fitters, rect transforms); the UI does this before
// hit testing, before animation and after LateUpdate, and CollectDrawList does it too.
void UpdateLayout();
// Every visible graphic of every canvas, bottom first.
std::vector<UIDrawItem> CollectDrawList();

}  // namespace ui

}  // namespace engine
