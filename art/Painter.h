#pragma once
// A small CPU painter for icons: filled triangles, circles, rounded rectangles and flat-shaded
// meshes, drawn into a float canvas at twice the final size and shrunk for smooth edges.
//
// Strokes are only noted down as they are given; ToTexture paints them, once per distinct
// picture in the process: a painter whose size and strokes match one painted before gets that
// picture's texture back (see PaintCache). Such a texture is shared, so its pixels are never
// changed.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace art {

class Painter {
public:
    // A canvas of the final size; painting happens at `supersample` times it.
    Painter(int width, int height, int supersample = 2);

    // Coordinates are in final pixels from the top-left corner.
    void FillTriangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color color);
    void FillCircle(engine::Vec2 centre, float radius, engine::Color color);
    void FillRoundRect(engine::Rect r, float radius, engine::Color color);
    // Top to bottom gradient.
    void FillRoundRectGradient(engine::Rect r, float radius, engine::Color top, engine::Color bottom);
    // A star of `points` points, outer and inner radius.
    void FillStar(engine::Vec2 centre, float outer, float inner, int points, engine::Color color, float rotationDeg = 0);
    // A convex or star-shaped (from its first point) polygon.
    void FillPolygon(const std::vector<engine::Vec2>& points, engine::Color color);
    // A mesh (with its vertex colours) seen from the front after rotating it, fitted into the
    // box and flat-shaded from the upper left.
    void DrawMesh(const engine::Mesh& mesh, engine::Quat rotation, engine::Rect box, bool unlit = false,
                  const engine::Bounds* fitBounds = nullptr);

    // Later painting stays inside this rectangle (final pixels); ClearClip paints everywhere.
    void SetClip(engine::Rect r);
    void ClearClip();

    // The picture, painted now or kept from before. A kept texture has the name it was first
    // painted under; sprites made of it carry their own.
    engine::TextureRef ToTexture(const std::string& name) const;
    int Width() const { return w_; }
    int Height() const { return h_; }

private:
    void Note(uint32_t word) { strokes_.push_back(word); }
    void Note(float value);
    void Note(engine::Vec2 p);
    void Note(engine::Color c);
    int w_, h_, ss_;
    int W_, H_;  // supersampled
    std::vector<uint32_t> strokes_;
};

}  // namespace art
