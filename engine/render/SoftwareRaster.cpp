/*
 * Paints directly into the buffer's rows, either as a solid rectangle or as triangles broken into
 * horizontal spans. Each triangle is sorted by y, walked row by row between its long edge and the
 * current short edge, and handed to the span blender. Nothing tests depth, so later triangles
 * paint over earlier ones and the input order decides the picture.
 */
#include "engine/render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

void PixelBuffer::Fill(Rgba8 c, Rect area) {
    // Rounds outwards, so partly covered pixels are filled too: x from 1.2 to 3.5 fills columns 1
    // to 3.
    int x0 = std::max(0, int(std::floor(area.x))), x1 = std::min(width, int(std::ceil(area.XMax())));
    int y0 = std::max(0, int(std::floor(area.y))), y1 = std::min(height, int(std::ceil(area.YMax())));
    if (x0 >= x1 || y0 >= y1) return;
    // One row by value, the others copied from it: copying runs at memory speed.
    Rgba8* first = pixels.data() + size_t(y0) * width + x0;
    std::fill(first, first + (x1 - x0), c);
    for (int y = y0 + 1; y < y1; ++y) std::memcpy(pixels.data() + size_t(y) * width + x0, first, size_t(x1 - x0) * sizeof(Rgba8));
}

namespace {

// ceil without a library call (the baseline instruction set has no rounding instruction).
inline int Ceil(float v) {
    // The cast truncates towards zero, so only a positive fraction needs the extra 1: 2.3 gives 3,
    // -2.3 gives -2. The value must fit an int.
    int i = int(v);
    return i + (float(i) < v ? 1 : 0);
}

inline void BlendSpan(Rgba8* row, int x0, int x1, Rgba8 c) {
    if (c.a == 255) {
        std::fill(row + x0, row + x1, c);
        return;
    }
    const unsigned a = c.a, ia = 255 - a;
    for (int x = x0; x < x1; ++x) {
        Rgba8& d = row[x];
        // Adding 127 rounds to nearest instead of down.
        d.r = uint8_t((c.r * a + d.r * ia + 127) / 255);
        d.g = uint8_t((c.g * a + d.g * ia + 127) / 255);
        d.b = uint8_t((c.b * a + d.b * ia + 127) / 255);
        d.a = uint8_t(std::min(255u, a + d.a * ia / 255));
    }
}

}  // namespace

void RasterizeTriangles(const std::vector<ScreenTriangle>& triangles, PixelBuffer& target, Rect clip) {
    // Rounds inwards, unlike Fill: a clip from 1.2 to 3.5 leaves only column 2.
    const int cx0 = std::max(0, int(std::ceil(clip.x))), cx1 = std::min(target.width, int(std::floor(clip.XMax())));
    const int cy0 = std::max(0, int(std::ceil(clip.y))), cy1 = std::min(target.height, int(std::floor(clip.YMax())));
    if (cx0 >= cx1 || cy0 >= cy1) return;
    for (const ScreenTriangle& t : triangles) {
        if (t.color.a == 0) continue;
        Vec2 v[3] = {t.p[0], t.p[1], t.p[2]};
        // Sort by y: v0 top, v2 bottom.
        if (v[1].y < v[0].y) std::swap(v[0], v[1]);
        if (v[2].y < v[1].y) std::swap(v[1], v[2]);
        if (v[1].y < v[0].y) std::swap(v[0], v[1]);
        // The negated comparison skips flat triangles and also NaN heights, so the long slope
        // never divides by zero.
        if (!(v[2].y > v[0].y) || !std::isfinite(v[0].x + v[1].x + v[2].x + v[0].y + v[2].y)) continue;
        // Rows whose centres (y + 0.5) lie inside [top, bottom).
        // Keep the coordinates in a range where int conversion is exact and safe.
        if (v[0].y < -1e6f || v[2].y > 1e6f) continue;
        // Top 1.2 and bottom 3.5 give rows 1 and 2. The centre at 3.5 is left to the triangle
        // below, so a shared edge is not blended twice.
        int yStart = std::max(cy0, Ceil(v[0].y - 0.5f));
        int yEnd = std::min(cy1, Ceil(v[2].y - 0.5f));
        const float longSlope = (v[2].x - v[0].x) / (v[2].y - v[0].y);
        const float dyTop = v[1].y - v[0].y, dyBottom = v[2].y - v[1].y;
        const float topSlope = dyTop > 0 ? (v[1].x - v[0].x) / dyTop : 0;
        const float bottomSlope = dyBottom > 0 ? (v[2].x - v[1].x) / dyBottom : 0;
        Rgba8* row = target.pixels.data() + size_t(yStart) * target.width;
        for (int y = yStart; y < yEnd; ++y, row += target.width) {
            float sy = y + 0.5f;
            float xl = v[0].x + (sy - v[0].y) * longSlope;
            // The short side changes edge at the middle corner. It may lie left or right of the
            // long edge, hence the min and max.
            float xs = sy < v[1].y ? v[0].x + (sy - v[0].y) * topSlope : v[1].x + (sy - v[1].y) * bottomSlope;
            float a = std::min(xl, xs), b = std::max(xl, xs);
            // The same centre rule across: 2.0 to 5.0 fills columns 2, 3 and 4. Bounding first
            // keeps the int conversion in range.
            int x0 = std::max(cx0, Ceil(std::max(a, -1e6f) - 0.5f));
            int x1 = std::min(cx1, Ceil(std::min(b, 1e6f) - 0.5f));
            if (x0 < x1) BlendSpan(row, x0, x1, t.color);
        }
    }
}

}  // namespace engine
