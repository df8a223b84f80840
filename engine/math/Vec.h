/*
 * Supplies the small vector and colour types, plus scalar helpers, that the navigation and physics
 * code compute with. The values are plain floats passed by copy; the binary operators return new
 * values and the compound ones change the left side. Equality compares components exactly, so
 * positions that went through arithmetic are better compared by distance. Division and
 * interpolation check nothing, while normalizing and stepping towards a target guard against tiny
 * lengths.
 */
#pragma once
// Small value types for positions, directions and colours. Plain structs, no SIMD: the game
// moves at most a few hundred things a frame.
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // No zero check: dividing by 0 gives infinities or NaN, so callers such as Normalized and
    // MoveTowards test the length first.
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    // A vector too short to have a usable direction gives the zero vector instead of NaN.
    // Physics::Raycast relies on this to reject an empty direction.
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-6f ? *this / l : Vec3{};
    }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: Cross(Right, Up) is (0, 0, 1), which is Forward, and swapping the arguments
    // flips the sign. Parallel inputs give zero, a case the box against box test has to skip.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    // t is not limited to 0..1, so 1.5 goes half the distance beyond b.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // Returns the target itself once it is within maxStep, so repeated calls land exactly on it.
    // From the origin to (10, 0, 0) with a step of 3 the result is (3, 0, 0). The second test
    // avoids dividing by a near-zero length.
    static Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
        Vec3 d = to - from;
        float l = d.Length();
        if (l <= maxStep || l < 1e-6f) return to;
        return from + d / l * maxStep;
    }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

// Linear RGBA in 0..1.
struct Color {
    // Unlike the vectors, a default colour is not all zero: it is opaque white.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Scales brightness only; alpha is kept.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Reads 0xRRGGBB, ignoring higher bits: 0xff8000 gives red 1, green 128 / 255, about 0.502,
    // and blue 0. Alpha comes from the second argument.
    static constexpr Color FromRgb(unsigned rgb, float a = 1) {
        return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, a};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {
inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.f;
inline constexpr float Rad2Deg = 180.f / Pi;
// A NaN fails both comparisons and is returned unchanged.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
float Repeat(float t, float length);
// Smallest signed difference between two angles in degrees, in -180..180.
float DeltaAngle(float current, float target);
}  // namespace math

}  // namespace engine
