#pragma once
// A 4x4 matrix for cameras and mesh transforms. Column vectors, stored column-major:
// m[col][row]. Points transform as M * (x, y, z, 1).
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

struct Mat4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Mat4 Identity() { return {}; }
    static Mat4 Translate(Vec3 t);
    static Mat4 Scale(Vec3 s);
    static Mat4 Rotate(Quat q);
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    // The world is left-handed with Z forward, so view space looks down +Z; after the divide,
    // x and y run -1..1 and depth 0..1 from the near plane to the far one.
    static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    static Mat4 Orthographic(float halfHeight, float aspect, float nearZ, float farZ);

    float& At(int row, int col) { return m[col][row]; }
    float At(int row, int col) const { return m[col][row]; }

    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    // With the perspective divide.
    Vec3 MultiplyPoint(Vec3 p) const;
    // Affine only (no divide): faster for object-to-world transforms.
    Vec3 MultiplyPoint3x4(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    Mat4 Transposed() const;
    // The general inverse; the identity for a singular matrix.
    Mat4 Inverse() const;
};

}  // namespace engine
