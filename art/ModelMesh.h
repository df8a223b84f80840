#pragma once
// Builds one model's body as a single vertex-coloured mesh from scaled primitives, so a whole
// figure costs one renderer. Positions are in the model's space: feet at y = 0, facing +Z.
#include "engine/math/Vec.h"
#include "engine/render/Mesh.h"

namespace art {

class ModelMesh {
public:
    engine::Mesh mesh;
    // 1: full detail for close-ups; 0: few faces for the battlefield, tiny parts left out.
    int detail = 1;

    void Add(const engine::Mesh& primitive, engine::Vec3 position, engine::Vec3 eulerDeg, engine::Vec3 scale,
             engine::Color color);
    // A sphere (an ellipsoid with unequal radii) centred at c.
    void Sphere(engine::Vec3 c, engine::Vec3 radii, engine::Color color, engine::Vec3 eulerDeg = {});
    // A rough, faceted sphere (gems, rocks).
    void Gem(engine::Vec3 c, engine::Vec3 radii, engine::Color color, engine::Vec3 eulerDeg = {});
    void Box(engine::Vec3 c, engine::Vec3 size, engine::Color color, engine::Vec3 eulerDeg = {});
    // From base upwards along the (rotated) Y axis.
    void Cylinder(engine::Vec3 base, float radiusBottom, float radiusTop, float height, engine::Color color,
                  engine::Vec3 eulerDeg = {}, int slices = 10);
    void Cone(engine::Vec3 base, float radius, float height, engine::Color color, engine::Vec3 eulerDeg = {}) {
        Cylinder(base, radius, 0, height, color, eulerDeg, 10);
    }
    void Torus(engine::Vec3 c, float radius, float tube, engine::Color color, engine::Vec3 eulerDeg = {});
    // Calls f(+1) and f(-1) for parts mirrored left and right.
    template <class F>
    void Mirrored(F f) {
        f(1.f);
        f(-1.f);
    }
};

}  // namespace art
