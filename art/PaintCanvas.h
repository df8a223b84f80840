#pragma once
// Turns a painter's noted strokes into a texture: they are painted into a float canvas at the
// supersampled size, in order, and each pixel is the average of its samples. The canvas keeps
// each row as runs of equal samples and a stroke finds the stretch of a row it covers from its
// ends, so painting costs what the pictures' edges cost rather than their area; every sample
// still gets exactly the blends, in order, that painting sample by sample would give it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace art {

// The words a stroke is noted down as: its tag, then its numbers (floats by their bits) in
// supersampled pixels.
enum class Stroke : uint32_t {
    Triangle,   // a, b, c, colour
    Circle,     // centre, radius, colour
    RoundRect,  // x, y, width, height, radius (at most half the shorter side), top colour, bottom colour
    Clip,       // x0, y0, x1, y1 as whole samples, the end exclusive, already inside the canvas
};

engine::TextureRef PaintStrokes(int width, int height, int supersample, const std::vector<uint32_t>& strokes,
                                const std::string& name);

}  // namespace art
