#include "art/Painter.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "art/PaintCache.h"
#include "engine/math/Mat4.h"

namespace art {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

// What a painter notes down: a tag word, then the stroke's numbers in supersampled pixels,
// already worked out as the canvas uses them.
enum class Stroke : uint32_t {
    Triangle,   // a, b, c, colour
    Circle,     // centre, radius, colour
    RoundRect,  // x, y, width, height, radius, top colour, bottom colour
    Clip,       // x0, y0, x1, y1 (ints, exclusive end)
};

// The float canvas the strokes are painted into, at the supersampled size.
class Canvas {
public:
    Canvas(int width, int height, int supersample)
        : w_(width), h_(height), ss_(supersample), W_(width * supersample), H_(height * supersample),
          px_(size_t(W_) * H_, Color(0, 0, 0, 0)) {
        clipX1_ = W_;
        clipY1_ = H_;
    }

    void Paint(const std::vector<uint32_t>& strokes) {
        size_t i = 0;
        auto word = [&] { return strokes[i++]; };
        auto number = [&] { return std::bit_cast<float>(word()); };
        auto point = [&] {
            const float x = number();
            return Vec2{x, number()};
        };
        auto color = [&] {
            Color c;
            c.r = number();
            c.g = number();
            c.b = number();
            c.a = number();
            return c;
        };
        while (i < strokes.size()) {
            switch (Stroke(word())) {
                case Stroke::Triangle: {
                    const Vec2 a = point(), b = point(), c = point();
                    Triangle(a, b, c, color());
                    break;
                }
                case Stroke::Circle: {
                    const Vec2 c = point();
                    const float r = number();
                    Circle(c, r, color());
                    break;
                }
                case Stroke::RoundRect: {
                    float f[5];
                    for (float& v : f) v = number();
                    const Color top = color();
                    RoundRect(f[0], f[1], f[2], f[3], f[4], top, color());
                    break;
                }
                case Stroke::Clip:
                    clipX0_ = int(word());
                    clipY0_ = int(word());
                    clipX1_ = int(word());
                    clipY1_ = int(word());
                    break;
            }
        }
    }

    engine::TextureRef ToTexture(const std::string& name) const {
        auto tex = std::make_shared<engine::Texture>(w_, h_, name);
        auto& out = tex->MutablePixels();
        const float inv = 1.f / float(ss_ * ss_);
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
                const Color c = a > 0 ? Color{r / a, g / a, b / a, a * inv} : Color{0, 0, 0, 0};
                out[size_t(y) * w_ + x] = engine::Rgba8::From(c);
            }
        return tex;
    }

private:
    // Source over destination, on straight (not premultiplied) colours. An opaque source just
    // replaces what lies below: the blend's sums give exactly its colour.
    void Blend(Color& d, const Color& c) const {
        if (c.a == 1.f) {
            d = c;
            return;
        }
        const float keep = 1 - c.a;
        const float a = c.a + d.a * keep;
        if (a <= 0) return;
        d.r = (c.r * c.a + d.r * d.a * keep) / a;
        d.g = (c.g * c.a + d.g * d.a * keep) / a;
        d.b = (c.b * c.a + d.b * d.a * keep) / a;
        d.a = a;
    }
    bool InClip(int x, int y) const { return x >= clipX0_ && y >= clipY0_ && x < clipX1_ && y < clipY1_; }
    Color& At(int x, int y) { return px_[size_t(y) * W_ + x]; }

    void Triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
        float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(area) < 1e-6f) return;
        if (area < 0) std::swap(b, c);
        // Samples outside the clip are never painted, so the scan skips them.
        const int x0 = std::max({0, clipX0_, int(std::floor(std::min({a.x, b.x, c.x})))});
        const int x1 = std::min({W_ - 1, clipX1_ - 1, int(std::ceil(std::max({a.x, b.x, c.x})))});
        const int y0 = std::max({0, clipY0_, int(std::floor(std::min({a.y, b.y, c.y})))});
        const int y1 = std::min({H_ - 1, clipY1_ - 1, int(std::ceil(std::max({a.y, b.y, c.y})))});
        auto edge = [](Vec2 p, Vec2 q, float x, float y) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                if (edge(a, b, px, py) >= 0 && edge(b, c, px, py) >= 0 && edge(c, a, px, py) >= 0) Blend(At(x, y), color);
            }
    }

    void Circle(Vec2 c, float r, Color color) {
        const int y0 = std::max(0, int(c.y - r - 1)), y1 = std::min(H_ - 1, int(c.y + r + 1));
        const int x0 = std::max(0, int(c.x - r - 1)), x1 = std::min(W_ - 1, int(c.x + r + 1));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float dx = x + 0.5f - c.x, dy = y + 0.5f - c.y;
                if (dx * dx + dy * dy <= r * r && InClip(x, y)) Blend(At(x, y), color);
            }
    }

    // A rounded rectangle with a top to bottom gradient, in supersampled pixels; rad is at most
    // half the shorter side.
    void RoundRect(float rx, float ry, float rw, float rh, float rad, Color top, Color bottom) {
        const int y0 = std::max(0, int(ry)), y1 = std::min(H_ - 1, int(ry + rh));
        const int x0 = std::max(0, int(rx)), x1 = std::min(W_ - 1, int(rx + rw));
        for (int y = y0; y <= y1; ++y) {
            const float py = y + 0.5f;
            if (py < ry || py > ry + rh) continue;
            const float t = rh > 0 ? std::clamp((py - ry) / rh, 0.f, 1.f) : 0;
            const Color c = Color::Lerp(top, bottom, t);
            const float cy = std::clamp(py, ry + rad, ry + rh - rad);
            const float dy = py - cy, dy2 = dy * dy;
            for (int x = x0; x <= x1; ++x) {
                const float px = x + 0.5f;
                if (px < rx || px > rx + rw) continue;
                const float cx = std::clamp(px, rx + rad, rx + rw - rad);
                const float dx = px - cx;
                if (dx * dx + dy2 <= rad * rad && InClip(x, y)) Blend(At(x, y), c);
            }
        }
    }

    int w_, h_, ss_;
    int W_, H_;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;  // exclusive end
    std::vector<Color> px_;
};

}  // namespace

Painter::Painter(int width, int height, int supersample)
    : w_(std::max(1, width)), h_(std::max(1, height)), ss_(std::max(1, supersample)) {
    W_ = w_ * ss_;
    H_ = h_ * ss_;
}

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
    Note(uint32_t(std::clamp(int(std::floor(r.x * ss_)), 0, W_)));
    Note(uint32_t(std::clamp(int(std::floor(r.y * ss_)), 0, H_)));
    Note(uint32_t(std::clamp(int(std::ceil(r.XMax() * ss_)), 0, W_)));
    Note(uint32_t(std::clamp(int(std::ceil(r.YMax() * ss_)), 0, H_)));
}

void Painter::ClearClip() {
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
    Note(std::min(radius * s, std::min(rw, rh) / 2));
    Note(top);
    Note(bottom);
}

void Painter::FillRoundRect(engine::Rect r, float radius, Color color) { FillRoundRectGradient(r, radius, color, color); }

void Painter::FillStar(Vec2 centre, float outer, float inner, int points, Color color, float rotationDeg) {
    std::vector<Vec2> pts;
    pts.push_back(centre);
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
    std::stable_sort(tris.begin(), tris.end(), [](const Tri& x, const Tri& y) { return x.depth > y.depth; });
    for (auto& t : tris) FillTriangle(t.a, t.b, t.c, t.col);
}

engine::TextureRef Painter::ToTexture(const std::string& name) const {
    return PaintCache::Instance().Get(PaintKey::Make(w_, h_, ss_, strokes_), [&] {
        Canvas canvas(w_, h_, ss_);
        canvas.Paint(strokes_);
        return canvas.ToTexture(name);
    });
}

}  // namespace art
