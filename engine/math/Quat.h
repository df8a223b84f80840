#pragma once
#include <cmath>

#include "engine/math/Vec.h"

namespace engine {

// Rotation as a unit quaternion. Euler angles are in degrees, applied Z, then X, then Y
// (the usual order for a Y-up world: roll, pitch, yaw).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    // The shortest rotation that turns direction from into direction to (identity for a zero
    // direction).
    static Quat FromToRotation(Vec3 from, Vec3 to);
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
    // Rotation that looks along forward with the given up direction.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static Quat Slerp(Quat a, Quat b, float t);
    static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
    static float Angle(Quat a, Quat b);
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w,
                w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const {
        Vec3 q{x, y, z};
        Vec3 t = Vec3::Cross(q, v) * 2.f;
        return v + t * w + Vec3::Cross(q, t);
    }
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        if (l < 1e-9f) return Identity();
        return {x / l, y / l, z / l, w / l};
    }
    // Euler angles in degrees, each in 0..360.
    Vec3 EulerAngles() const;
};

}  // namespace engine
