/*
 * Builds primitives as vertices and index triples, and joins meshes into larger ones. A builder
 * lays out its points, links them without caring about winding, then lets OrientOutward or
 * OrientAlong turn each triangle to face the right way, and last computes the bounds. Append
 * instead keeps the winding of its source, reversing it only for mirroring transforms. Code that
 * edits vertices directly must call RecalculateBounds itself, since nothing else refreshes the
 * stored box.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Grows the box from its current corners, so it must already hold a real point: a default box sits
// at the origin and would keep the origin inside.
void Bounds::Encapsulate(Vec3 p) {
    Vec3 lo = Min(), hi = Max();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

Bounds Mesh::ComputeBounds() const {
    Bounds b;
    if (vertices.empty()) return b;
    // Starting from a real vertex keeps the origin out of the box of a mesh that lies away from
    // it. An empty mesh returns a zero box.
    b.center = vertices.front();
    for (Vec3 v : vertices) b.Encapsulate(v);
    return b;
}

void Mesh::Append(const Mesh& other, const Mat4& transform, Color tint) {
    // Colours must run parallel to vertices before more are added, so a mesh without them is
    // filled with white, which leaves its look unchanged.
    if (colors.size() != vertices.size()) colors.assign(vertices.size(), Color::White());
    // Taken before the new vertices go in: it shifts the other mesh's indices past the ones
    // already here. With 24 vertices present, its index 0 becomes 24.
    auto base = static_cast<uint32_t>(vertices.size());
    for (size_t i = 0; i < other.vertices.size(); ++i) {
        vertices.push_back(transform.MultiplyPoint3x4(other.vertices[i]));
        Color c = i < other.colors.size() ? other.colors[i] : Color::White();
        colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    }
    // A mirroring transform turns the winding inside out; flip it back.
    Vec3 x = transform.MultiplyVector({1, 0, 0}), y = transform.MultiplyVector({0, 1, 0}),
         z = transform.MultiplyVector({0, 0, 1});
    // The sign of this triple product tells whether the axes kept their handedness. A scale of
    // (-1, 1, 1) gives x = (-1, 0, 0), a cross product of (0, 0, -1) and a dot of -1, so the last
    // two indices of each triangle trade places.
    bool mirrored = Vec3::Dot(Vec3::Cross(x, y), z) < 0;
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
    RecalculateBounds();
}

void Mesh::SetColor(Color c) { colors.assign(vertices.size(), c); }

namespace {
void Tri(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    m.indices.push_back(a);
    m.indices.push_back(b);
    m.indices.push_back(c);
}
// Splits the quad along the diagonal from a to c, so the corners must be given in order around its
// edge.
void QuadIdx(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Tri(m, a, b, c);
    Tri(m, a, c, d);
}
// Turns every triangle so that its face normal, Cross(b - a, c - a), points away from the
// reference point the callback gives for it (the centre of a convex solid, the tube of a
// ring), or along a fixed direction for flat shapes. The projector culls by that normal.
template <class Ref>
void OrientOutward(Mesh& m, Ref ref) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], c = m.vertices[m.indices[i + 2]];
        Vec3 centre = (a + b + c) / 3.f;
        // Swapping two corners reverses the normal. A triangle of no area has a dot of 0 and is
        // left as it is.
        if (Vec3::Dot(Vec3::Cross(b - a, c - a), centre - ref(centre)) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}
void OrientAlong(Mesh& m, Vec3 dir) {
    // With this reference, centre - ref(centre) is simply dir, so the test compares each normal
    // with one fixed direction.
    OrientOutward(m, [dir](Vec3 centre) { return centre - dir; });
}
}  // namespace

Mesh Mesh::Box(Vec3 size) {
    Mesh m;
    m.name = "Box";
    Vec3 h = size * 0.5f;
    // Each face gets its own four corners so that faces stay separate polygons.
    const Vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (Vec3 normal : n) {
        // u must not be parallel to the normal, or the cross product below would be zero; the top
        // and bottom faces therefore use X instead of Y.
        Vec3 u = std::fabs(normal.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        Vec3 v = Vec3::Cross(normal, u);
        auto base = static_cast<uint32_t>(m.vertices.size());
        Vec3 c = Vec3::Scale(normal, h);
        Vec3 hu = Vec3::Scale(u, h), hv = Vec3::Scale(v, h);
        m.vertices.push_back(c - hu - hv);
        m.vertices.push_back(c + hu - hv);
        m.vertices.push_back(c + hu + hv);
        m.vertices.push_back(c - hu + hv);
        QuadIdx(m, base, base + 1, base + 2, base + 3);
    }
    OrientOutward(m, [](Vec3) { return Vec3{}; });
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Sphere(float r, int slices, int stacks) {
    Mesh m;
    m.name = "Sphere";
    slices = std::max(3, slices);
    stacks = std::max(2, stacks);
    for (int i = 0; i <= stacks; ++i) {
        // Rings run from the top pole (phi 0) to the bottom one (phi Pi). Each pole is a full ring
        // of vertices at one point, which keeps the index arithmetic the same for every ring: 12
        // slices and 8 stacks make 9 * 12 = 108 vertices.
        float phi = math::Pi * i / stacks;
        for (int j = 0; j < slices; ++j) {
            float th = 2 * math::Pi * j / slices;
            m.vertices.push_back({r * std::sin(phi) * std::cos(th), r * std::cos(phi), r * std::sin(phi) * std::sin(th)});
        }
    }
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            // The modulo joins the last slice to the first, so no seam vertices are needed.
            uint32_t a = i * slices + j, b = i * slices + (j + 1) % slices;
            uint32_t c = (i + 1) * slices + (j + 1) % slices, d = (i + 1) * slices + j;
            // At a pole two corners of the quad fall together, so the triangle that would have no
            // area is left out there.
            if (i != 0) Tri(m, a, b, d);
            if (i != stacks - 1) Tri(m, b, c, d);
        }
    OrientOutward(m, [](Vec3) { return Vec3{}; });
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Cylinder(float rb, float rt, float height, int slices) {
    Mesh m;
    m.name = "Cylinder";
    slices = std::max(3, slices);
    for (int j = 0; j < slices; ++j) {
        float th = 2 * math::Pi * j / slices;
        // Bottom and top rim points alternate, so slice j owns vertices 2j and 2j + 1; the two cap
        // centres follow after the loop.
        m.vertices.push_back({rb * std::cos(th), 0, rb * std::sin(th)});
        m.vertices.push_back({rt * std::cos(th), height, rt * std::sin(th)});
    }
    auto bottom = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({0, 0, 0});
    m.vertices.push_back({0, height, 0});
    for (int j = 0; j < slices; ++j) {
        // With 12 slices, j = 11 gives b0 = 22 and t0 = 23, and wraps to b1 = 0 and t1 = 1.
        uint32_t b0 = 2 * j, t0 = 2 * j + 1, b1 = 2 * ((j + 1) % slices), t1 = b1 + 1;
        // The side, then the caps.
        if (rt > 0) Tri(m, b0, t0, t1);
        // An end of radius 0 has its whole rim at one point, so its cap and the side triangle with
        // two corners there are skipped. A cone keeps this triangle as its side.
        if (rb > 0) Tri(m, b0, t1, b1);
        if (rb > 0) Tri(m, bottom, b0, b1);
        if (rt > 0) Tri(m, bottom + 1, t1, t0);
    }
    // The reference is halfway up the axis because the base stands at y = 0: the origin lies in
    // the bottom cap's plane, where the dot would be 0 and could not turn it.
    OrientOutward(m, [height](Vec3) { return Vec3{0, height / 2, 0}; });
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Plane(Vec2 size) {
    Mesh m;
    m.name = "Plane";
    float hx = size.x / 2, hz = size.y / 2;
    m.vertices = {{-hx, 0, -hz}, {-hx, 0, hz}, {hx, 0, hz}, {hx, 0, -hz}};
    QuadIdx(m, 0, 1, 2, 3);
    OrientAlong(m, {0, 1, 0});
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Quad(Vec2 size) {
    Mesh m;
    m.name = "Quad";
    float hx = size.x / 2, hy = size.y / 2;
    m.vertices = {{-hx, -hy, 0}, {-hx, hy, 0}, {hx, hy, 0}, {hx, -hy, 0}};
    QuadIdx(m, 0, 1, 2, 3);
    OrientAlong(m, {0, 0, -1});
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Disc(float r, int slices) {
    Mesh m;
    m.name = "Disc";
    slices = std::max(3, slices);
    m.vertices.push_back({0, 0, 0});
    for (int j = 0; j < slices; ++j) {
        float th = 2 * math::Pi * j / slices;
        m.vertices.push_back({r * std::cos(th), r * std::sin(th), 0});
    }
    // Vertex 0 is the centre and the rim starts at 1, hence the offset outside the modulo. With 16
    // slices the last triangle joins 16 back to 1.
    for (int j = 0; j < slices; ++j) Tri(m, 0, 1 + (j + 1) % slices, 1 + j);
    OrientAlong(m, {0, 0, -1});
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Torus(float radius, float tube, int slices, int sides) {
    Mesh m;
    m.name = "Torus";
    slices = std::max(3, slices);
    sides = std::max(3, sides);
    for (int i = 0; i < slices; ++i) {
        float th = 2 * math::Pi * i / slices;
        Vec3 dir{std::cos(th), 0, std::sin(th)};
        for (int j = 0; j < sides; ++j) {
            float ph = 2 * math::Pi * j / sides;
            m.vertices.push_back(dir * (radius + tube * std::cos(ph)) + Vec3{0, tube * std::sin(ph), 0});
        }
    }
    for (int i = 0; i < slices; ++i)
        for (int j = 0; j < sides; ++j) {
            // Both directions wrap, around the ring and around the tube, so the surface closes
            // without duplicate vertices.
            uint32_t a = i * sides + j, b = i * sides + (j + 1) % sides;
            uint32_t c = ((i + 1) % slices) * sides + (j + 1) % sides, d = ((i + 1) % slices) * sides + j;
            QuadIdx(m, a, b, c, d);
        }
    // A ring is not convex, so each face is measured from the nearest point on the tube's centre
    // circle. With radius 0.5, a face at x = 0.4 gets the reference x = 0.5 and turns towards the
    // hole; measured from the origin it would turn into the tube.
    OrientOutward(m, [radius](Vec3 p) {
        Vec3 flat{p.x, 0, p.z};
        return flat.Normalized() * radius;
    });
    m.RecalculateBounds();
    return m;
}

}  // namespace engine
