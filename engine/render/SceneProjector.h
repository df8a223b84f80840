#pragma once
// The software 3D path: turns what a camera sees into flat-coloured 2D triangles, ordered
// back to front, ready for any 2D triangle drawer (the front end hands them to its renderer's
// geometry call). Faces turned away are dropped, faces crossing the near plane are cut, and
// each face is lit once from the directional light.
#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

namespace engine {

class Camera;
class MeshRenderer;
class DirectionalLight;

struct ScreenTriangle {
    // Pixels of the camera's target from its top-left corner, y down (raster order).
    Vec2 p[3];
    Rgba8 color;
    float depth = 0;  // distance in front of the camera, for ordering
    int order = 0;    // the renderer's sorting order: lower ones first
};

struct ProjectStats {
    int renderers = 0;
    int trianglesIn = 0;
    int trianglesOut = 0;
};

// Appends the camera's triangles to out (cleared first), by sorting order, then back to front. Renderers off the
// camera's culling mask, inactive or without mesh are skipped.
ProjectStats ProjectScene(const Camera& camera, const std::vector<MeshRenderer*>& renderers,
                          const DirectionalLight* light, std::vector<ScreenTriangle>& out);

}  // namespace engine
