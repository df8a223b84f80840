#pragma once
// Fitting the portrait game screen into a window of any shape: the largest rectangle of the
// screen's aspect, centred, with bars on the other sides; and window points back to screen
// points (pixels from the bottom-left, y up).
#include "engine/math/Vec.h"

namespace platform {

struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const IntRect&) const = default;
};

IntRect Letterbox(int windowW, int windowH, int screenW, int screenH);
engine::Vec2 WindowToScreen(engine::Vec2 window, int windowW, int windowH, int screenW, int screenH);

}  // namespace platform
