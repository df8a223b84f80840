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
// A rectangle setting reads its x and y like a Vec2 but is written as a whole (rt->sizeDelta =
// {5, rt->sizeDelta.y}).
#include <cstdint>
#include <memory>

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

// A rectangle setting: reads as the Vec2 it is, its x and y read alone; only a whole value is
// written (so that no write goes uncounted).
template <>
class LayoutInput<Vec2> {
public:
    const float x, y;

    constexpr LayoutInput(Vec2 v) : x(v.x), y(v.y) {}
    constexpr LayoutInput(const LayoutInput& o) : x(o.x), y(o.y) {}
    LayoutInput& operator=(const LayoutInput& o) { return *this = o.Get(); }
    LayoutInput& operator=(Vec2 v) {
        // A new value in place of the old one (x and y are read only).
        std::destroy_at(this);
        std::construct_at(this, v);
        ++ui_detail::layoutInputWrites;
        return *this;
    }
    LayoutInput& operator+=(Vec2 v) { return *this = Get() + v; }
    LayoutInput& operator-=(Vec2 v) { return *this = Get() - v; }
    constexpr operator Vec2() const { return {x, y}; }
    constexpr Vec2 Get() const { return {x, y}; }

    friend constexpr Vec2 operator+(const LayoutInput& a, Vec2 b) { return a.Get() + b; }
    friend constexpr Vec2 operator+(Vec2 a, const LayoutInput& b) { return a + b.Get(); }
    friend constexpr Vec2 operator+(const LayoutInput& a, const LayoutInput& b) { return a.Get() + b.Get(); }
    friend constexpr Vec2 operator-(const LayoutInput& a, Vec2 b) { return a.Get() - b; }
    friend constexpr Vec2 operator-(Vec2 a, const LayoutInput& b) { return a - b.Get(); }
    friend constexpr Vec2 operator-(const LayoutInput& a, const LayoutInput& b) { return a.Get() - b.Get(); }
    friend constexpr Vec2 operator-(const LayoutInput& a) { return -a.Get(); }
    friend constexpr Vec2 operator*(const LayoutInput& a, float s) { return a.Get() * s; }
    friend constexpr Vec2 operator/(const LayoutInput& a, float s) { return a.Get() / s; }
    friend constexpr bool operator==(const LayoutInput& a, Vec2 b) { return a.Get() == b; }
    friend constexpr bool operator==(const LayoutInput& a, const LayoutInput& b) { return a.Get() == b.Get(); }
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
