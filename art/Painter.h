#pragma once
// A small CPU painter for icons: filled triangles, circles, rounded rectangles and flat-shaded
// meshes, drawn into a float canvas at twice the final size and shrunk for smooth edges.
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

    engine::TextureRef ToTexture(const std::string& name) const;
    int Width() const { return w_; }
    int Height() const { return h_; }

private:
    void Blend(int x, int y, engine::Color c);
    void FillTriangleRaw(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color color);
    int w_, h_, ss_;
    int W_, H_;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;  // supersampled, exclusive end
    std::vector<engine::Color> px_;
};

}  // namespace art
