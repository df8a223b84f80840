/*
 * Computes the centred screen rectangle in whole pixels and uses it to map window points back.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

IntRect Letterbox(int windowW, int windowH, int screenW, int screenH) {
    screenW = std::max(1, screenW);
    screenH = std::max(1, screenH);
    // The tighter axis decides: a 500x1000 screen in a 1000x1000 window gets min(2, 1) = 1,
    // leaving 250 on each side.
    float scale = std::min(float(std::max(1, windowW)) / screenW, float(std::max(1, windowH)) / screenH);
    int w = std::max(1, int(std::lround(screenW * scale))), h = std::max(1, int(std::lround(screenH * scale)));
    return {(windowW - w) / 2, (windowH - h) / 2, w, h};
}

engine::Vec2 WindowToScreen(engine::Vec2 window, int windowW, int windowH, int screenW, int screenH) {
    IntRect lb = Letterbox(windowW, windowH, screenW, screenH);
    float x = (window.x - lb.x) * screenW / float(lb.w);
    float y = (window.y - lb.y) * screenH / float(lb.h);
    // Flips y; points on the bars fall outside the screen's range.
    return {x, float(screenH) - y};
}

}  // namespace platform
