/*
 * Builds, combines, applies and inverts 4x4 transforms for column vectors, so in A * B the
 * right-hand matrix acts first. The builders start from the identity that a new Mat4 holds and set
 * just the cells that differ, with translation in m[3]. Perspective puts depth into w, and
 * MultiplyPoint divides by it; MultiplyPoint3x4 and MultiplyVector ignore that row.
 */
#include "engine/math/Mat4.h"

#include <cmath>

namespace engine {

Mat4 Mat4::Translate(Vec3 t) {
    Mat4 r;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Mat4 Mat4::Scale(Vec3 s) {
    Mat4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

// Needs a unit quaternion. For 90 degrees about Z, z and w are both about 0.7071, so At(0, 0) is 0
// and At(1, 0) is 1: X turns to Y.
Mat4 Mat4::Rotate(Quat q) {
    Mat4 r;
    float x = q.x, y = q.y, z = q.z, w = q.w;
    r.At(0, 0) = 1 - 2 * (y * y + z * z);
    r.At(0, 1) = 2 * (x * y - w * z);
    r.At(0, 2) = 2 * (x * z + w * y);
    r.At(1, 0) = 2 * (x * y + w * z);
    r.At(1, 1) = 1 - 2 * (x * x + z * z);
    r.At(1, 2) = 2 * (y * z - w * x);
    r.At(2, 0) = 2 * (x * z - w * y);
    r.At(2, 1) = 2 * (y * z + w * x);
    r.At(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    Mat4 r = Rotate(q);
    // Scaling the columns of the rotation gives Translate * Rotate * Scale without the two full
    // products; scale acts first, along the object's own axes.
    for (int row = 0; row < 3; ++row) {
        r.At(row, 0) *= s.x;
        r.At(row, 1) *= s.y;
        r.At(row, 2) *= s.z;
    }
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float n, float f) {
    Mat4 r;
    float t = 1.f / std::tan(fovYDeg * math::Deg2Rad / 2);
    r.At(0, 0) = t / aspect;
    r.At(1, 1) = t;
    // With n = 1 and f = 3 these two cells are 1.5 and -1.5: z = 1 gives 0 / 1 = 0, and z = 3
    // gives 3 / 3 = 1. n and f must differ.
    r.At(2, 2) = f / (f - n);
    r.At(2, 3) = -n * f / (f - n);
    r.At(3, 2) = 1;
    r.At(3, 3) = 0;
    return r;
}

Mat4 Mat4::Orthographic(float halfHeight, float aspect, float n, float f) {
    Mat4 r;
    r.At(0, 0) = 1.f / (halfHeight * aspect);
    r.At(1, 1) = 1.f / halfHeight;
    // No divide is needed here, since w stays 1, so depth is linear: halfway between the planes
    // gives 0.5.
    r.At(2, 2) = 1.f / (f - n);
    r.At(2, 3) = -n / (f - n);
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
            r.At(row, c) = s;
        }
    return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
            m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
    // A w too near zero is replaced, so the divide gives very large values instead of dividing by
    // zero.
    float w = std::fabs(r.w) > 1e-12f ? r.w : 1e-12f;
    return {r.x / w, r.y / w, r.z / w};
}

Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves out the translation column, as directions have no position. Scale still applies, so the
// result may not be unit length.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Mat4 Mat4::Transposed() const {
    Mat4 r;
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b) r.m[a][b] = m[b][a];
    return r;
}

Mat4 Mat4::Inverse() const {
    // Gauss-Jordan with partial pivoting on a row-major copy.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // The left half holds this matrix and the right half the identity; the row steps that
            // turn the left into the identity turn the right into the inverse.
            a[r][c] = At(r, c);
            a[r][c + 4] = r == c ? 1 : 0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        if (std::fabs(a[pivot][col]) < 1e-12) return Identity();
        if (pivot != col)
            for (int c = 0; c < 8; ++c) std::swap(a[pivot][c], a[col][c]);
        double inv = 1.0 / a[col][col];
        for (int c = 0; c < 8; ++c) a[col][c] *= inv;
        // Clears the column above and below the pivot, so no back-substitution is needed. f is
        // saved first because the inner loop overwrites a[r][col].
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            double f = a[r][col];
            if (f == 0) continue;
            for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
        }
    }
    Mat4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.At(r, c) = static_cast<float>(a[r][c + 4]);
    return out;
}

}  // namespace engine
