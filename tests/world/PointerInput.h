#pragma once
// Touches as the front end feeds them, for the world's test fixtures: a press and a release on
// the next frame at a screen point, or at the centre of a control.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/math/Vec.h"
#include "engine/ui/EventSystem.h"
#include "support/Harness.h"

namespace worldtest {

inline void TapAt(test::Harness& harness, engine::Vec2 p) {
    engine::Input::FeedPointerDown(p);
    harness.Step();
    engine::Input::FeedPointerUp(p);
    harness.Step();
}

inline void TapControl(test::Harness& harness, const engine::Object& control) {
    ASSERT_TRUE(control.ActiveInHierarchy()) << control.Name() << " is not on screen";
    TapAt(harness, engine::ui::ScreenCenterOf(control));
}

}  // namespace worldtest
