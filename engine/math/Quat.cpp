/*
 * Builds, blends and measures rotations held as unit quaternions, plus two helpers for wrapping
 * angles in degrees. The other builders reach a quaternion through AngleAxis, except LookRotation,
 * which goes through a rotation matrix. Since q and -q are the same rotation, Slerp and Angle both
 * allow for the sign, and RotateTowards relies on the two agreeing.
 */
#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace math {
// floor makes negative input wrap upward: -30 with length 360 gives 330. The clamp catches
// rounding past either end.
float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}
// The signed short way round: 350 to 10 gives 20, and 10 to 350 gives 340 - 360 = -20. Exactly
// half a turn stays 180.
float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.f);
    return d > 180.f ? d - 360.f : d;
}
}  // namespace math

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float h = degrees * math::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    const float lf = from.Length(), lt = to.Length();
    if (lf < 1e-6f || lt < 1e-6f) return Identity();
    from = from / lf;
    to = to / lt;
    // Rounding can push the dot product just past 1, where acos would return NaN.
    const float d = std::clamp(Vec3::Dot(from, to), -1.f, 1.f);
    if (d > 1 - 1e-6f) return Identity();
    Vec3 axis = Vec3::Cross(from, to);
    // Nearly equal directions have already returned, so a short cross product means opposite ones.
    // X serves as the helper unless from lies close to it; then Y does, which keeps the new axis
    // from vanishing.
    if (axis.Length() < 1e-6f) {
        // Opposite directions: any axis across them will do.
        axis = Vec3::Cross(from, std::fabs(from.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0});
    }
    return AngleAxis(std::acos(d) * math::Rad2Deg, axis);
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // Z first, then X, then Y: q = qy * qx * qz.
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() < 1e-12f) return Identity();
    Vec3 r = Vec3::Cross(up, f).Normalized();
    // When up is parallel to forward, Z stands in for it; if forward lies along Z as well, X is
    // used as right.
    if (r.SqrLength() < 1e-12f) r = Vec3::Cross(Vec3{0, 0, 1}, f).Normalized();
    if (r.SqrLength() < 1e-12f) r = Vec3::Right();
    // Up is rebuilt from the other two axes, so the caller's up needn't be perpendicular to
    // forward.
    Vec3 u = Vec3::Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch finds a component that is well away from zero and divides by four times it. A
    // half turn about Y has trace -1 and takes the m11 branch: s = 4, y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = math::Clamp01(t);
    float d = Dot(a, b);
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // Close rotations make sin(th) almost zero, so they are blended linearly and renormalized
    // instead of divided by it.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.Normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// The dot product is the cosine of half the angle, hence the doubling; the result runs 0..180.
float Quat::Angle(Quat a, Quat b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.f);
    return std::acos(d) * 2.f * math::Rad2Deg;
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-4f) return to;
    return Slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    float sinX = 2.f * (w * x - y * z);
    float ex, ey, ez;
    // With X near 90 or -90, Y and Z turn about the same line, so Y takes the whole turn:
    // Euler(90, 50, 20) reads back as (90, 30, 0).
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(math::Pi / 2, sinX);
        ey = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
        ez = 0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y));
        ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z));
    }
    // fmod keeps the sign, so -90 becomes 270. The angles may differ from those given to Euler()
    // yet describe the same rotation: (100, 0, 0) returns as (80, 180, 180).
    auto wrap = [](float r) { float d = r * math::Rad2Deg; d = std::fmod(d, 360.f); return d < 0 ? d + 360.f : d; };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace engine
