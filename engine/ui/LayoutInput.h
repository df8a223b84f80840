#pragma once
// What the UI layout reads, and how it tells that none of it has changed since it last looked.
//
// The settings of rect transforms, layout groups, layout elements, size fitters and nested
// canvases are plain fields that code sets directly. Each is a LayoutInput: it reads as its
// value, and every write to it is counted. A LayoutStamp puts that count together with the
// Transform clock (every move, new parent, new or destroyed object and component change), the
// Object state version (activity, enabled flags, sibling order) and the screen's size: while
// the stamp is the same, nothing layout reads can have changed, and a layout pass that saw it
// can be skipped.
//
// Assign whole values: a rectangle setting reads its x and y like a Vec2, but a write to one of
// them alone (rt->sizeDelta.x = 5) goes uncounted.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Vec.h"

namespace engine {

namespace ui_detail {
inline uint64_t layoutInputWrites = 0;
}  // namespace ui_detail

// A flag, number or choice the layout reads. (Made only from a value, so that `= {}` means a
// value.)
template <class T>
class LayoutInput {
public:
    constexpr LayoutInput(T v) : value_(v) {}
    LayoutInput(const LayoutInput&) = default;
    LayoutInput& operator=(const LayoutInput& o) { return *this = o.value_; }
    LayoutInput& operator=(T v) {
        value_ = v;
        ++ui_detail::layoutInputWrites;
        return *this;
    }
    constexpr operator T() const { return value_; }
    constexpr T Get() const { return value_; }

private:
    T value_;
};

// A rectangle setting: reads as the Vec2 it is.
template <>
class LayoutInput<Vec2> : public Vec2 {
public:
    constexpr LayoutInput(Vec2 v) : Vec2(v) {}
    LayoutInput(const LayoutInput&) = default;
    LayoutInput& operator=(const LayoutInput& o) { return *this = o.Get(); }
    LayoutInput& operator=(Vec2 v) {
        static_cast<Vec2&>(*this) = v;
        ++ui_detail::layoutInputWrites;
        return *this;
    }
    LayoutInput& operator+=(Vec2 v) { return *this = Get() + v; }
    LayoutInput& operator-=(Vec2 v) { return *this = Get() - v; }
    constexpr Vec2 Get() const { return *this; }
};

struct LayoutStamp {
    uint64_t transforms = 0;
    uint64_t objects = 0;
    uint64_t inputs = 0;
    int screenWidth = 0, screenHeight = 0;

    static LayoutStamp Now() {
        return {Transform::Clock(), Object::StateVersion(), ui_detail::layoutInputWrites, Screen::Width(),
                Screen::Height()};
    }
    // Nothing layout reads has changed since this stamp was taken. (The screen's size, the
    // dearest to read, is read only when nothing else has changed.)
    bool Current() const {
        return transforms == Transform::Clock() && objects == Object::StateVersion() &&
               inputs == ui_detail::layoutInputWrites && screenWidth == Screen::Width() &&
               screenHeight == Screen::Height();
    }
};

}  // namespace engine
