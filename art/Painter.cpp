/*
 * Each drawing call appends 32-bit words to strokes_: a Stroke tag, then its operands, already
 * multiplied by ss_ from final to supersampled pixels. Stars, polygons and meshes are broken down
 * into triangles, so the list holds only clips, triangles, circles and rounded rectangles.
 * ToTexture turns the size and the word list into a cache key and hands the same list to
 * PaintStrokes, so the order of calls shapes both the picture and its identity.
 */
#include "art/Painter.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "art/PaintCache.h"
#include "art/PaintCanvas.h"
#include "engine/math/Mat4.h"

namespace art {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

Painter::Painter(int width, int height, int supersample)
    : w_(std::max(1, width)), h_(std::max(1, height)), ss_(std::max(1, supersample)) {
    W_ = w_ * ss_;
    H_ = h_ * ss_;
}

// Stores the exact bit pattern, so no precision is lost, and two floats that differ in the last
// bit give different words.
void Painter::Note(float value) { strokes_.push_back(std::bit_cast<uint32_t>(value)); }

void Painter::Note(Vec2 p) {
    Note(p.x);
    Note(p.y);
}

void Painter::Note(Color c) {
    Note(c.r);
    Note(c.g);
    Note(c.b);
    Note(c.a);
}

void Painter::SetClip(engine::Rect r) {
    Note(uint32_t(Stroke::Clip));
    // Near edges round down and far edges up, so partly covered pixels stay inside: at ss_ 2, x
    // 1.3 and width 2 give 2 and 7. A rectangle wholly off the canvas clamps to an empty one.
    Note(uint32_t(std::clamp(int(std::floor(r.x * ss_)), 0, W_)));
    Note(uint32_t(std::clamp(int(std::floor(r.y * ss_)), 0, H_)));
    Note(uint32_t(std::clamp(int(std::ceil(r.XMax() * ss_)), 0, W_)));
    Note(uint32_t(std::clamp(int(std::ceil(r.YMax() * ss_)), 0, H_)));
}

void Painter::ClearClip() {
    // Has the same five-word layout as SetClip, spanning the whole canvas; strokes noted earlier
    // keep their clip.
    for (uint32_t w : {uint32_t(Stroke::Clip), 0u, 0u, uint32_t(W_), uint32_t(H_)}) Note(w);
}

void Painter::FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    const float s = float(ss_);
    Note(uint32_t(Stroke::Triangle));
    Note(a * s);
    Note(b * s);
    Note(c * s);
    Note(color);
}

void Painter::FillCircle(Vec2 centre, float radius, Color color) {
    const float s = float(ss_);
    Note(uint32_t(Stroke::Circle));
    Note(centre * s);
    Note(radius * s);
    Note(color);
}

void Painter::FillRoundRectGradient(engine::Rect r, float radius, Color top, Color bottom) {
    const float s = float(ss_);
    const float rw = r.width * s, rh = r.height * s;
    Note(uint32_t(Stroke::RoundRect));
    Note(r.x * s);
    Note(r.y * s);
    Note(rw);
    Note(rh);
    // Capped at half the shorter side so that corners cannot overlap: a 20 x 10 rectangle with
    // radius 8 at ss_ 2 gets 10, not 16.
    Note(std::min(radius * s, std::min(rw, rh) / 2));
    Note(top);
    Note(bottom);
}

void Painter::FillRoundRect(engine::Rect r, float radius, Color color) { FillRoundRectGradient(r, radius, color, color); }

void Painter::FillStar(Vec2 centre, float outer, float inner, int points, Color color, float rotationDeg) {
    std::vector<Vec2> pts;
    pts.push_back(centre);
    // Runs to points * 2 inclusive so the last rim point closes the fan: 5 points give 11 rim
    // points, 36 degrees apart, and 10 triangles. Even steps are tips; the -90 puts the first one
    // at the top, as y grows downwards.
    for (int i = 0; i <= points * 2; ++i) {
        float a = (rotationDeg - 90 + i * 180.f / points) * engine::math::Deg2Rad;
        float rr = i % 2 ? inner : outer;
        pts.push_back(centre + Vec2{std::cos(a) * rr, std::sin(a) * rr});
    }
    for (size_t i = 1; i + 1 < pts.size(); ++i) FillTriangle(pts[0], pts[i], pts[i + 1], color);
}

void Painter::FillPolygon(const std::vector<Vec2>& pts, Color color) {
    // A fan of size - 2 triangles; fewer than three points draw nothing.
    for (size_t i = 1; i + 1 < pts.size(); ++i) FillTriangle(pts[0], pts[i], pts[i + 1], color);
}

void Painter::DrawMesh(const engine::Mesh& mesh, engine::Quat rotation, engine::Rect box, bool unlit,
                       const engine::Bounds* fitBounds) {
    if (mesh.indices.empty()) return;
    engine::Mat4 rot = engine::Mat4::Rotate(rotation);
    std::vector<Vec3> v(mesh.vertices.size());
    for (size_t i = 0; i < v.size(); ++i) v[i] = rot.MultiplyPoint3x4(mesh.vertices[i]);
    // Fit the rotated bounds (x right, y up) into the box, keeping proportions.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // Given bounds replace the vertices in the fit, so different meshes can share one scale. The
    // bits of k pick the corner: 5 is max x, min y, max z.
    if (fitBounds) {
        for (int k = 0; k < 8; ++k) {
            Vec3 c{k & 1 ? fitBounds->Max().x : fitBounds->Min().x, k & 2 ? fitBounds->Max().y : fitBounds->Min().y,
                   k & 4 ? fitBounds->Max().z : fitBounds->Min().z};
            Vec3 r = rot.MultiplyPoint3x4(c);
            minX = std::min(minX, r.x); maxX = std::max(maxX, r.x);
            minY = std::min(minY, r.y); maxY = std::max(maxY, r.y);
        }
    } else {
        for (Vec3 p : v) {
            minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
        }
    }
    // The tighter axis decides: extents 2 x 4 in a 64 x 64 box give 16. The 1e-4 floor avoids
    // dividing by zero for a flat mesh.
    float scale = std::min(box.width / std::max(1e-4f, maxX - minX), box.height / std::max(1e-4f, maxY - minY));
    Vec2 offset{box.x + box.width / 2 - (minX + maxX) / 2 * scale, box.y + box.height / 2 + (minY + maxY) / 2 * scale};
    auto toPx = [&](Vec3 p) { return Vec2{offset.x + p.x * scale, offset.y - p.y * scale}; };

    const Vec3 toLight = Vec3{-0.4f, 0.7f, -0.6f}.Normalized();
    struct Tri {
        Vec2 a, b, c;
        Color col;
        float depth;
    };
    std::vector<Tri> tris;
    bool hasColors = mesh.colors.size() == mesh.vertices.size();
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        uint32_t ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
        Vec3 a = v[ia], b = v[ib], c = v[ic];
        Vec3 n = Vec3::Cross(b - a, c - a);
        // The viewer looks along +Z: a face is seen when its normal points back at -Z.
        if (n.z >= 0) continue;
        // Zero-area triangles were skipped above with n.z 0, so n has a length here.
        Vec3 nn = n.Normalized();
        float l = unlit ? 1.f : 0.55f + 0.45f * std::max(0.f, Vec3::Dot(nn, toLight));
        Color base = hasColors ? mesh.colors[ia] : Color::White();
        if (hasColors) {
            base.r = (mesh.colors[ia].r + mesh.colors[ib].r + mesh.colors[ic].r) / 3;
            base.g = (mesh.colors[ia].g + mesh.colors[ib].g + mesh.colors[ic].g) / 3;
            base.b = (mesh.colors[ia].b + mesh.colors[ib].b + mesh.colors[ic].b) / 3;
        }
        Color col{std::min(1.f, base.r * l), std::min(1.f, base.g * l), std::min(1.f, base.b * l), base.a};
        tris.push_back({toPx(a), toPx(b), toPx(c), col, (a.z + b.z + c.z) / 3});
    }
    // Farthest first, so nearer faces paint over them; ties keep index order, which keeps the word
    // list repeatable.
    std::stable_sort(tris.begin(), tris.end(), [](const Tri& x, const Tri& y) { return x.depth > y.depth; });
    for (auto& t : tris) FillTriangle(t.a, t.b, t.c, t.col);
}

engine::TextureRef Painter::ToTexture(const std::string& name) const {
    // The name is not part of the key, so the same picture under another name still matches.
    return PaintCache::Instance().Get(PaintKey::Make(w_, h_, ss_, strokes_),
                                      [&] { return PaintStrokes(w_, h_, ss_, strokes_, name); });
}

}  // namespace art
