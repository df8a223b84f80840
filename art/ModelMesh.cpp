#include "art/ModelMesh.h"

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"

namespace art {

using engine::Mat4;
using engine::Mesh;
using engine::Quat;
using engine::Vec3;

namespace {
const Mesh& UnitSphere() {
    static const Mesh m = Mesh::Sphere(1, 14, 9);
    return m;
}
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

void ModelMesh::Sphere(Vec3 c, Vec3 r, engine::Color color, Vec3 euler) { Add(UnitSphere(), c, euler, r, color); }
void ModelMesh::Gem(Vec3 c, Vec3 r, engine::Color color, Vec3 euler) { Add(UnitGem(), c, euler, r, color); }
void ModelMesh::Box(Vec3 c, Vec3 size, engine::Color color, Vec3 euler) { Add(UnitBox(), c, euler, size, color); }

void ModelMesh::Cylinder(Vec3 base, float rb, float rt, float h, engine::Color color, Vec3 euler, int slices) {
    Mesh m = Mesh::Cylinder(rb, rt, h, slices);
    Add(m, base, euler, {1, 1, 1}, color);
}

void ModelMesh::Torus(Vec3 c, float radius, float tube, engine::Color color, Vec3 euler) {
    Add(Mesh::Torus(radius, tube, 14, 6), c, euler, {1, 1, 1}, color);
}

}  // namespace art
