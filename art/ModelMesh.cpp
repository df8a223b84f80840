/*
 * Appends scaled, turned and coloured primitives to one growing mesh. At low detail the shape
 * calls other than Torus first drop parts that are too small; then a primitive with a fitting
 * number of faces goes to Add, which appends it with its transform and colour. Set detail before
 * the first shape: it is read at each call, and parts already added are not rebuilt.
 */
#include "art/ModelMesh.h"

#include <algorithm>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"

namespace art {

using engine::Mat4;
using engine::Mesh;
using engine::Quat;
using engine::Vec3;

namespace {
// Spheres by size and detail: big ones need more faces to look round.
const Mesh& UnitSphere(int detail, float size) {
    // Built once and only read afterwards. Size is the largest radius: 0.1 at full detail picks
    // mid.
    static const Mesh big = Mesh::Sphere(1, 12, 7), mid = Mesh::Sphere(1, 9, 5), small = Mesh::Sphere(1, 6, 4);
    static const Mesh lowBig = Mesh::Sphere(1, 8, 4), lowSmall = Mesh::Sphere(1, 6, 3);
    if (detail > 0) return size >= 0.12f ? big : (size >= 0.05f ? mid : small);
    return size >= 0.12f ? lowBig : lowSmall;
}
float MaxOf(Vec3 v) { return std::max({v.x, v.y, v.z}); }
// At low detail, parts smaller than this are not worth their faces.
constexpr float kLowDetailMinSize = 0.03f;
const Mesh& UnitGem() {
    static const Mesh m = Mesh::Sphere(1, 6, 3);
    return m;
}
const Mesh& UnitBox() {
    static const Mesh m = Mesh::Box({1, 1, 1});
    return m;
}
}  // namespace

void ModelMesh::Add(const Mesh& p, Vec3 pos, Vec3 euler, Vec3 scale, engine::Color c) {
    mesh.Append(p, Mat4::TRS(pos, Quat::Euler(euler), scale), c);
}

void ModelMesh::Sphere(Vec3 c, Vec3 r, engine::Color color, Vec3 euler) {
    float size = MaxOf(r);
    if (detail <= 0 && size < kLowDetailMinSize) return;
    Add(UnitSphere(detail, size), c, euler, r, color);
}
void ModelMesh::Gem(Vec3 c, Vec3 r, engine::Color color, Vec3 euler) {
    if (detail <= 0 && MaxOf(r) < kLowDetailMinSize) return;
    Add(UnitGem(), c, euler, r, color);
}
void ModelMesh::Box(Vec3 c, Vec3 size, engine::Color color, Vec3 euler) {
    // A box is given by full edge lengths, a sphere by radii, so the limit here is twice as large,
    // 0.06.
    if (detail <= 0 && MaxOf(size) < kLowDetailMinSize * 2) return;
    Add(UnitBox(), c, euler, size, color);
}

void ModelMesh::Cylinder(Vec3 base, float rb, float rt, float h, engine::Color color, Vec3 euler, int slices) {
    // Both must hold, a radius under 0.018 and a height under 0.25, so a thin but long pole stays.
    if (detail <= 0 && std::max(rb, rt) < kLowDetailMinSize * 0.6f && h < 0.25f) return;
    Mesh m = Mesh::Cylinder(rb, rt, h, detail > 0 ? slices : std::min(slices, 6));
    Add(m, base, euler, {1, 1, 1}, color);
}

void ModelMesh::Torus(Vec3 c, float radius, float tube, engine::Color color, Vec3 euler) {
    if (detail > 0) Add(Mesh::Torus(radius, tube, 14, 6), c, euler, {1, 1, 1}, color);
    else Add(Mesh::Torus(radius, tube, 8, 3), c, euler, {1, 1, 1}, color);
}

}  // namespace art
