#pragma once
// Small builders for UI tests: a canvas, rectangles with graphics, and taps fed through the
// engine's input as the front end would.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace uitest {

inline constexpr float Dt = 1.f / 60.f;

inline engine::Object* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto* o = engine::Object::Create(name);
    o->AddComponent<engine::RectTransform>();
    o->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return o;
}

// A rectangle of the given screen size placed with its centre at (x, y) of the parent canvas
// (the canvas's bottom-left is 0, 0).
inline engine::Object* MakeRect(const std::string& name, engine::Object* parent, float x, float y, float w, float h) {
    auto* o = engine::Object::Create(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = {w, h};
    rt->anchoredPosition = {x, y};
    return o;
}

inline engine::Button* MakeButton(const std::string& name, engine::Object* parent, float x, float y, float w, float h,
                                  int* clicks) {
    auto* o = MakeRect(name, parent, x, y, w, h);
    o->AddComponent<engine::Image>();
    auto* b = o->AddComponent<engine::Button>();
    if (clicks) b->onClick.Connect([clicks] { ++*clicks; });
    return b;
}

inline void Tap(engine::Engine& e, engine::Vec2 p) {
    engine::Input::FeedPointerDown(p);
    e.Step(Dt);
    engine::Input::FeedPointerUp(p);
    e.Step(Dt);
}

}  // namespace uitest
