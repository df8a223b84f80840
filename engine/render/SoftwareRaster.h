#pragma once
// Fills the projector's flat triangles into a CPU pixel buffer, in the order given (back to
// front), blending the ones that are not opaque. Pixel centres are sampled, so triangles that
// share an edge cover every pixel once. The front end uses it when its renderer has no GPU:
// filling spans by hand is several times faster than a general geometry call.
#include <cstdint>
#include <vector>

#include "engine/render/SceneProjector.h"

namespace engine {

struct PixelBuffer {
    int width = 0, height = 0;
    std::vector<Rgba8> pixels;  // row-major from the top row
    void Resize(int w, int h) {
        width = w;
        height = h;
        pixels.resize(size_t(w) * h);
    }
    void Fill(Rgba8 c, Rect area);  // area in raster pixels (y down), clipped to the buffer
};

// Draws the triangles clipped to `clip` (raster pixels, y down).
void RasterizeTriangles(const std::vector<ScreenTriangle>& triangles, PixelBuffer& target, Rect clip);

}  // namespace engine
