/*
 * Works in view space for as long as possible: a renderer's vertices are transformed once, then
 * each face is culled, lit and cut there, and only the surviving corners are mapped to pixels.
 * That order matters, because the perspective mapping divides by z and relies on the near cut
 * having removed small and negative values. Faces from all renderers collect in one list, which is
 * sorted at the end, since painting order depends on depth across meshes.
 */
#include "engine/render/SceneProjector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

struct Projector {
    bool ortho;
    float sx, sy;      // view-space to NDC scale (perspective: divided by z)
    Rect px;           // pixel rectangle, y from the bottom
    float targetH;
    // Needs a non-zero z in perspective, which the near cut provides. NDC -1..1 spans the pixel
    // rectangle, then y is flipped. With a 400 by 200 rectangle at the origin of a target 200
    // high, NDC (0.5, 0.5) gives x 300 and yUp 150, so raster y is 50.
    Vec2 ToRaster(Vec3 v) const {
        float nx, ny;
        if (ortho) {
            nx = v.x * sx;
            ny = v.y * sy;
        } else {
            nx = v.x * sx / v.z;
            ny = v.y * sy / v.z;
        }
        float x = px.x + (nx + 1) * 0.5f * px.width;
        float yUp = px.y + (ny + 1) * 0.5f * px.height;
        return {x, targetH - yUp};
    }
};

}  // namespace

ProjectStats ProjectScene(const Camera& camera, const std::vector<MeshRenderer*>& renderers,
                          const DirectionalLight* light, std::vector<ScreenTriangle>& out) {
    out.clear();
    ProjectStats stats;
    const Mat4 view = camera.WorldToCameraMatrix();
    // The lower bound keeps the cut plane in front of the eye even when the camera's near distance
    // is zero or negative.
    const float nearZ = std::max(1e-4f, camera.nearClipPlane);
    const float farZ = camera.farClipPlane;
    Projector pj;
    pj.ortho = camera.orthographic;
    float aspect = camera.Aspect();
    if (pj.ortho) {
        pj.sy = 1.f / camera.orthographicSize;
        pj.sx = pj.sy / aspect;
    } else {
        // The field of view is vertical: 90 degrees gives sy = 1, and an aspect of 2 then gives sx
        // = 0.5.
        pj.sy = 1.f / std::tan(camera.fieldOfView * math::Deg2Rad / 2);
        pj.sx = pj.sy / aspect;
    }
    pj.px = camera.PixelRect();
    pj.targetH = float(camera.TargetHeight());
    const float targetW = float(camera.TargetWidth());

    // Light in view space: faces turned towards -direction get the full light.
    Vec3 toLight = view.MultiplyVector(-(light ? light->Direction() : Vec3{0.3f, -0.8f, 0.5f}.Normalized()));
    toLight = toLight.Normalized();
    float ambient = light ? math::Clamp01(light->ambient) : 0.45f;
    float intensity = light ? light->intensity : 1.f;
    Color lightColor = light ? light->color : Color::White();

    std::vector<Vec3> viewPos;
    for (MeshRenderer* r : renderers) {
        if (!r || !r->IsActiveAndEnabled() || !r->mesh) continue;
        if (!LayerMask::Contains(camera.cullingMask, r->GetObject().Layer())) continue;
        if (r->mesh->indices.empty()) continue;
        ++stats.renderers;
        const Material* mat = r->SharedMaterial().get();
        static const Material fallback;
        if (!mat) mat = &fallback;
        Mat4 world = r->LocalToWorld();
        Mat4 mv = view * world;
        Vec3 ax = world.MultiplyVector({1, 0, 0}), ay = world.MultiplyVector({0, 1, 0}), az = world.MultiplyVector({0, 0, 1});
        // A negative determinant means the transform flips winding. Scaling x by -1 gives ax x ay
        // = (0, 0, -1), whose dot with az is -1, so face normals must be negated below.
        bool mirrored = Vec3::Dot(Vec3::Cross(ax, ay), az) < 0;
        const Mesh* chosen = r->mesh.get();
        if (r->lowDetailMesh) {
            // How tall the mesh's bounds stand on the target, in pixels.
            float radius = r->mesh->bounds.extents.Length() * std::max({ax.Length(), ay.Length(), az.Length()});
            Vec3 c = mv.MultiplyPoint3x4(r->mesh->bounds.center);
            // The bounding sphere's diameter scaled to NDC, then to pixels: radius 1, sy 1, z 10
            // and a height of 1000 give 100 pixels. A centre not beyond the near plane counts as
            // huge, which keeps the full mesh.
            float pixels = pj.ortho ? radius * 2 * pj.sy * 0.5f * pj.px.height
                                    : (c.z > nearZ ? radius * 2 * pj.sy / c.z * 0.5f * pj.px.height : 1e9f);
            if (pixels < r->lowDetailBelowPixels) chosen = r->lowDetailMesh.get();
        }
        const Mesh& mesh = *chosen;

        viewPos.resize(mesh.vertices.size());
        for (size_t i = 0; i < mesh.vertices.size(); ++i) viewPos[i] = mv.MultiplyPoint3x4(mesh.vertices[i]);
        // Vertex colours count only when there is one per vertex, so the colour lookups below stay
        // in range.
        bool hasColors = mesh.colors.size() == mesh.vertices.size();

        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            ++stats.trianglesIn;
            uint32_t ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
            if (ia >= viewPos.size() || ib >= viewPos.size() || ic >= viewPos.size()) continue;
            Vec3 a = viewPos[ia], b = viewPos[ib], c = viewPos[ic];
            // A face is dropped only when all its corners lie beyond the same plane. One
            // straddling the far plane is drawn whole; only the near plane cuts.
            if (a.z < nearZ && b.z < nearZ && c.z < nearZ) continue;
            if (a.z > farZ && b.z > farZ && c.z > farZ) continue;
            Vec3 n = Vec3::Cross(b - a, c - a);
            if (mirrored) n = -n;
            // Facing: towards the eye (perspective) or against the view axis (orthographic).
            float facing = pj.ortho ? -n.z : -Vec3::Dot(n, a);
            if (facing <= 0) continue;
            Vec3 nn = n.Normalized();
            float lambert = std::max(0.f, Vec3::Dot(nn, toLight)) * intensity;
            // Light fills what ambient leaves over: ambient 0.4 and lambert 0.5 give 0.7.
            // Intensity above 1 can push this past 1; the colour channels are clamped afterwards.
            float l = ambient + (1 - ambient) * lambert;
            Color base = Color::White();
            if (hasColors) {
                const Color &ca = mesh.colors[ia], &cb = mesh.colors[ib], &cc = mesh.colors[ic];
                base = {(ca.r + cb.r + cc.r) / 3, (ca.g + cb.g + cc.g) / 3, (ca.b + cb.b + cc.b) / 3, (ca.a + cb.a + cc.a) / 3};
            }
            Color shaded = mat->Shade(l);
            Color lit = mat->Unlit() ? Color{1, 1, 1, 1} : lightColor;
            Color fin{math::Clamp01(shaded.r * base.r * lit.r), math::Clamp01(shaded.g * base.g * lit.g),
                      math::Clamp01(shaded.b * base.b * lit.b), shaded.a * base.a};
            if (fin.a <= 0.002f) continue;
            Rgba8 col = Rgba8::From(fin);

            // Cut against the near plane: 3 in, up to 4 out.
            Vec3 poly[4];
            int count = 0;
            const Vec3 in[3] = {a, b, c};
            // Walks the edges, keeping inside corners and adding a point where an edge crosses.
            // One corner behind the plane yields 4 points, two yield 3.
            for (int k = 0; k < 3; ++k) {
                Vec3 p = in[k], q = in[(k + 1) % 3];
                bool pin = p.z >= nearZ, qin = q.z >= nearZ;
                if (pin) poly[count++] = p;
                if (pin != qin) {
                    // The two z values differ here because the ends lie on opposite sides. With
                    // nearZ 1, p.z 3 and q.z -1, s is 0.5 and the new point has z 1.
                    float s = (nearZ - p.z) / (q.z - p.z);
                    poly[count++] = p + (q - p) * s;
                }
            }
            if (count < 3) continue;
            Vec2 r0 = pj.ToRaster(poly[0]), r1 = pj.ToRaster(poly[1]), r2 = pj.ToRaster(poly[2]);
            // Quick reject when the whole face is off one side of the target.
            const float W = targetW, H = pj.targetH;
            auto offscreen = [&](Vec2 x, Vec2 y, Vec2 z) {
                return (x.x < 0 && y.x < 0 && z.x < 0) || (x.x > W && y.x > W && z.x > W) ||
                       (x.y < 0 && y.y < 0 && z.y < 0) || (x.y > H && y.y > H && z.y > H);
            };
            // Uses the uncut corners, so both halves of a cut face share one depth. A positive
            // bias makes the face count as nearer and paint later among equal sorting orders.
            float d = (a.z + b.z + c.z) / 3 - r->depthBias;
            if (!offscreen(r0, r1, r2)) out.push_back({{r0, r1, r2}, col, d, r->sortingOrder});
            // Splits the four-cornered result as a fan around the first point, testing each half
            // against the target separately.
            if (count == 4) {
                Vec2 r3 = pj.ToRaster(poly[3]);
                if (!offscreen(r0, r2, r3)) out.push_back({{r0, r2, r3}, col, d, r->sortingOrder});
            }
        }
    }
    // Far first; ties keep their submission order so coplanar parts do not flicker.
    // The scratch buffers live on, so a frame allocates nothing once the scene has settled.
    struct Key {
        int order;
        // Holds the negated depth so that ascending order puts far faces first: depths 5 and 9
        // become -5 and -9, and -9 sorts ahead. The index settles ties because std::sort is not
        // stable.
        float nearness;
        uint32_t index;
        bool operator<(const Key& o) const {
            if (order != o.order) return order < o.order;
            if (nearness != o.nearness) return nearness < o.nearness;
            return index < o.index;
        }
    };
    thread_local std::vector<Key> keys;
    thread_local std::vector<ScreenTriangle> sorted;
    keys.resize(out.size());
    for (size_t i = 0; i < out.size(); ++i) keys[i] = {out[i].order, -out[i].depth, uint32_t(i)};
    std::sort(keys.begin(), keys.end());
    sorted.resize(out.size());
    for (size_t i = 0; i < keys.size(); ++i) sorted[i] = out[keys[i].index];
    // The caller's old storage becomes the next scratch buffer, so pointers into out from before
    // the call must not be reused.
    out.swap(sorted);
    // Can exceed trianglesIn, since a face cut at the near plane may give two triangles.
    stats.trianglesOut = static_cast<int>(out.size());
    return stats;
}

}  // namespace engine
