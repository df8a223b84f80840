/*
 * Paints shapes and meshes on the CPU into a float canvas, then averages blocks of samples down to
 * a texture of the final size. The public drawing calls take final-pixel coordinates and scale
 * them by ss_. They all end in Blend, which applies the clip and composites over what is already
 * there, so the order of calls is the order of layers. Stars, polygons and meshes become
 * triangles, while circles and rounded rectangles test sample centres directly. The canvas has no
 * depth, so DrawMesh sorts its own faces. ToTexture only reads the canvas, so painting can go on
 * after it.
 */
#include "art/Painter.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mat4.h"

namespace art {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Sizes and the supersample factor are raised to at least 1, so the canvas has samples and
// ToTexture has something to divide by.
Painter::Painter(int width, int height, int supersample)
    : w_(std::max(1, width)), h_(std::max(1, height)), ss_(std::max(1, supersample)) {
    W_ = w_ * ss_;
    H_ = h_ * ss_;
    px_.assign(size_t(W_) * H_, Color(0, 0, 0, 0));
    // The clip fields start as an empty rectangle, so without this call Blend would reject each
    // sample.
    ClearClip();
}

// Replaces the earlier clip instead of intersecting with it. The start rounds down and the end up,
// so partly covered samples stay paintable: at supersample 2, x 1.25 and width 1 give 2.5 to 4.5,
// which is columns 2 to 4. Clamping to the canvas matters because Blend has no other bounds check.
void Painter::SetClip(engine::Rect r) {
    clipX0_ = std::clamp(int(std::floor(r.x * ss_)), 0, W_);
    clipY0_ = std::clamp(int(std::floor(r.y * ss_)), 0, H_);
    clipX1_ = std::clamp(int(std::ceil(r.XMax() * ss_)), 0, W_);
    clipY1_ = std::clamp(int(std::ceil(r.YMax() * ss_)), 0, H_);
}

void Painter::ClearClip() {
    clipX0_ = clipY0_ = 0;
    clipX1_ = W_;
    clipY1_ = H_;
}

// Composites source over destination with colours that are not premultiplied. Half-opaque white
// over opaque black gives grey 0.5 with alpha 1; over an empty sample it stays white with alpha
// 0.5.
void Painter::Blend(int x, int y, Color c) {
    if (x < clipX0_ || y < clipY0_ || x >= clipX1_ || y >= clipY1_) return;
    Color& d = px_[size_t(y) * W_ + x];
    float a = c.a + d.a * (1 - c.a);
    // Both colours are fully transparent here, and the divisions below would be by zero.
    if (a <= 0) return;
    d.r = (c.r * c.a + d.r * d.a * (1 - c.a)) / a;
    d.g = (c.g * c.a + d.g * d.a * (1 - c.a)) / a;
    d.b = (c.b * c.a + d.b * d.a * (1 - c.a)) / a;
    d.a = a;
}

// Works in canvas samples, not final pixels; FillTriangle does the scaling.
void Painter::FillTriangleRaw(Vec2 a, Vec2 b, Vec2 c, Color color) {
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::fabs(area) < 1e-6f) return;
    // The inside test below expects all three edge values to be positive, so the opposite winding
    // is turned round first. Callers can pass corners in either order.
    if (area < 0) std::swap(b, c);
    int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
    int x1 = std::min(W_ - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
    int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
    int y1 = std::min(H_ - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
    auto edge = [](Vec2 p, Vec2 q, float x, float y) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // A sample centre lying exactly on an edge counts as inside, so triangles that share
            // an edge leave no gap between them.
            if (edge(a, b, px, py) >= 0 && edge(b, c, px, py) >= 0 && edge(c, a, px, py) >= 0) Blend(x, y, color);
        }
}

void Painter::FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    float s = float(ss_);
    FillTriangleRaw(a * s, b * s, c * s, color);
}

void Painter::FillCircle(Vec2 centre, float radius, Color color) {
    float s = float(ss_);
    Vec2 c = centre * s;
    float r = radius * s;
    int y0 = std::max(0, int(c.y - r - 1)), y1 = std::min(H_ - 1, int(c.y + r + 1));
    int x0 = std::max(0, int(c.x - r - 1)), x1 = std::min(W_ - 1, int(c.x + r + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float dx = x + 0.5f - c.x, dy = y + 0.5f - c.y;
            if (dx * dx + dy * dy <= r * r) Blend(x, y, color);
        }
}

void Painter::FillRoundRectGradient(engine::Rect r, float radius, Color top, Color bottom) {
    float s = float(ss_);
    // The radius is held to half the shorter side, or the clamp ranges below would cross. At
    // supersample 1, a 20 by 4 rectangle with radius 5 gets 2, which makes its ends half circles.
    float rx = r.x * s, ry = r.y * s, rw = r.width * s, rh = r.height * s, rad = std::min(radius * s, std::min(rw, rh) / 2);
    int y0 = std::max(0, int(ry)), y1 = std::min(H_ - 1, int(ry + rh));
    int x0 = std::max(0, int(rx)), x1 = std::min(W_ - 1, int(rx + rw));
    for (int y = y0; y <= y1; ++y) {
        float t = rh > 0 ? std::clamp((y + 0.5f - ry) / rh, 0.f, 1.f) : 0;
        Color c = Color::Lerp(top, bottom, t);
        for (int x = x0; x <= x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            if (px < rx || px > rx + rw || py < ry || py > ry + rh) continue;
            // The nearest point of the rectangle inset by the radius. Along the straight sides the
            // distance to it is under the radius anyway, so the circle test only cuts the corners.
            float cx = std::clamp(px, rx + rad, rx + rw - rad), cy = std::clamp(py, ry + rad, ry + rh - rad);
            float dx = px - cx, dy = py - cy;
            if (dx * dx + dy * dy <= rad * rad) Blend(x, y, c);
        }
    }
}

void Painter::FillRoundRect(engine::Rect r, float radius, Color color) { FillRoundRectGradient(r, radius, color, color); }

void Painter::FillStar(Vec2 centre, float outer, float inner, int points, Color color, float rotationDeg) {
    std::vector<Vec2> pts;
    pts.push_back(centre);
    // The rim runs one step past the full turn to repeat its first point and close the fan. Five
    // points give 11 rim points 36 degrees apart and 10 triangles; the -90 puts the first tip
    // upwards, since y grows downwards.
    for (int i = 0; i <= points * 2; ++i) {
        float a = (rotationDeg - 90 + i * 180.f / points) * engine::math::Deg2Rad;
        float rr = i % 2 ? inner : outer;
        pts.push_back(centre + Vec2{std::cos(a) * rr, std::sin(a) * rr});
    }
    for (size_t i = 1; i + 1 < pts.size(); ++i) FillTriangle(pts[0], pts[i], pts[i + 1], color);
}

void Painter::FillPolygon(const std::vector<Vec2>& pts, Color color) {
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
    // With fitBounds the fit comes from that box and not from the mesh, so several meshes drawn
    // with the same bounds, rotation and box keep one common scale and position.
    if (fitBounds) {
        for (int k = 0; k < 8; ++k) {
            // The bits of k pick the corner: 5 takes maximum x, minimum y and maximum z.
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
    // One scale serves both axes, the smaller of the two: a mesh 2 wide and 1 high in a 100 by 100
    // box gets 50. The floor of 1e-4 keeps a flat extent from dividing by zero.
    float scale = std::min(box.width / std::max(1e-4f, maxX - minX), box.height / std::max(1e-4f, maxY - minY));
    // Mesh y goes up and canvas y down, hence the opposite signs. For y from 0 to 2 at scale 50 in
    // a 100 high box at 0, offset.y is 100, so y 0 lands on the bottom edge and y 2 on the top.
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
        // Zero-area faces have n.z of 0 and were skipped above, so there is a length to divide by.
        Vec3 nn = n.Normalized();
        // Lit faces range from 0.55, turned away from the light, to 1.0, facing it.
        float l = unlit ? 1.f : 0.55f + 0.45f * std::max(0.f, Vec3::Dot(nn, toLight));
        // The face takes its alpha from its first vertex; only red, green and blue are averaged.
        Color base = hasColors ? mesh.colors[ia] : Color::White();
        if (hasColors) {
            base.r = (mesh.colors[ia].r + mesh.colors[ib].r + mesh.colors[ic].r) / 3;
            base.g = (mesh.colors[ia].g + mesh.colors[ib].g + mesh.colors[ic].g) / 3;
            base.b = (mesh.colors[ia].b + mesh.colors[ib].b + mesh.colors[ic].b) / 3;
        }
        Color col{std::min(1.f, base.r * l), std::min(1.f, base.g * l), std::min(1.f, base.b * l), base.a};
        tris.push_back({toPx(a), toPx(b), toPx(c), col, (a.z + b.z + c.z) / 3});
    }
    // Larger z is farther away, so far faces are painted first and near ones cover them. The
    // stable sort keeps faces of equal depth in index order, which makes the result repeatable.
    std::stable_sort(tris.begin(), tris.end(), [](const Tri& x, const Tri& y) { return x.depth > y.depth; });
    for (auto& t : tris) FillTriangle(t.a, t.b, t.c, t.col);
}

engine::TextureRef Painter::ToTexture(const std::string& name) const {
    auto tex = std::make_shared<engine::Texture>(w_, h_, name);
    auto& out = tex->MutablePixels();
    float inv = 1.f / float(ss_ * ss_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // Average premultiplied colour, so transparent samples do not darken edges.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < ss_; ++sy)
                for (int sx = 0; sx < ss_; ++sx) {
                    const Color& c = px_[size_t(y * ss_ + sy) * W_ + (x * ss_ + sx)];
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            // Colour is divided by the summed alpha, but alpha by the sample count. At supersample
            // 2, one opaque red sample among four empty ones' worth of area gives pure red at
            // alpha 0.25.
            Color c = a > 0 ? Color{r / a, g / a, b / a, a * inv} : Color{0, 0, 0, 0};
            out[size_t(y) * w_ + x] = engine::Rgba8::From(c);
        }
    return tex;
}

}  // namespace art
