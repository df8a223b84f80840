#pragma once
// Turns the engine's UI (canvases and their graphics) into the frame's 2D draw list, in draw
// order: camera canvases under overlay canvases, then by sorting order and enabling order;
// inside a canvas, in hierarchy order. Rect masks clip, cut-out masks punch holes, canvas
// groups fade, and UI particles draw as dots or sprites.
#include "engine/render/DrawList2D.h"

namespace platform {

void CollectUi(engine::DrawList2D& list);

}  // namespace platform
