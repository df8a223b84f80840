#pragma once
// A triangle mesh built by code: positions, optional per-vertex colours (multiplied by the
// material's colour) and triangles as index triples. Meshes are flat-shaded, so they carry no
// normals. Shared between renderers through MeshRef; the builders below make the primitives
// the art kit composes its models from.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Vec.h"

namespace engine {

struct Bounds {
    Vec3 center{};
    Vec3 extents{};  // half the size
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2; }
    void Encapsulate(Vec3 p);
};

class Mesh {
public:
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Color> colors;       // empty, or one per vertex
    std::vector<uint32_t> indices;   // three per triangle; Cross(b - a, c - a) points out of the front

    // Set by RecalculateBounds (the builders and Append keep it); used to pick a level of detail.
    Bounds bounds;

    size_t TriangleCount() const { return indices.size() / 3; }
    Bounds ComputeBounds() const;
    void RecalculateBounds() { bounds = ComputeBounds(); }
    // Appends another mesh moved by a transform and tinted (its vertex colours times tint).
    void Append(const Mesh& other, const Mat4& transform, Color tint = Color::White());
    // Paints every vertex one colour.
    void SetColor(Color c);

    // Unit primitives centred on the origin unless said otherwise.
    static Mesh Box(Vec3 size = {1, 1, 1});
    static Mesh Sphere(float radius = 0.5f, int slices = 12, int stacks = 8);
    // Along Y from y = 0 to y = height; radii may differ (a cone has a top radius of 0).
    static Mesh Cylinder(float radiusBottom = 0.5f, float radiusTop = 0.5f, float height = 1, int slices = 12);
    // A flat quad in the XZ plane facing up.
    static Mesh Plane(Vec2 size = {1, 1});
    // A quad in the XY plane facing -Z (towards a camera that looks along +Z).
    static Mesh Quad(Vec2 size = {1, 1});
    // A flat disc in the XY plane facing -Z.
    static Mesh Disc(float radius = 0.5f, int slices = 16);
    // A ring around Y (for halos and crowns' bands).
    static Mesh Torus(float radius = 0.5f, float tube = 0.1f, int slices = 16, int sides = 6);
};
using MeshRef = std::shared_ptr<const Mesh>;

}  // namespace engine
