/*
 * Ties a mesh and its material to an object and keeps the renderer registered with the
 * RenderService while enabled. One pointer holds either the shared material or this renderer's own
 * copy, and ownMaterial_ tells which. World matrices and bounds are computed afresh on each call,
 * so callers that need them often should keep the result.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/RenderService.h"

namespace engine {

// ownMaterial_ and registered_ keep their defaults, so the copy makes its own material when asked
// and registers itself when enabled. A new field must be listed here to be copied.
MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Clonable<MeshRenderer>(o), mesh(o.mesh), depthBias(o.depthBias), sortingOrder(o.sortingOrder), lowDetailMesh(o.lowDetailMesh), lowDetailBelowPixels(o.lowDetailBelowPixels), sharedMaterial_(o.sharedMaterial_) {}

void MeshRenderer::SetSharedMaterial(MaterialRef m) {
    // Clearing the flag makes the next Material() call copy m instead of handing out m itself for
    // editing.
    sharedMaterial_ = std::move(m);
    ownMaterial_ = false;
}

MaterialRef MeshRenderer::Material() {
    if (!ownMaterial_) {
        sharedMaterial_ = sharedMaterial_ ? std::make_shared<engine::Material>(*sharedMaterial_)
                                          : std::make_shared<engine::Material>();
        ownMaterial_ = true;
    }
    return sharedMaterial_;
}

void MeshRenderer::OnEnable() {
    if (registered_) return;
    registered_ = &RenderService::Get();
    registered_->Add(this);
}

void MeshRenderer::OnDisable() {
    if (registered_) registered_->Remove(this);
    registered_ = nullptr;
}

void MeshRenderer::OnDestroy() { OnDisable(); }

Mat4 LocalToWorldMatrix(const Transform& t) {
    Mat4 local = Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    // The parent's matrix goes on the left, so a point passes through the local transform first
    // and the root's last.
    if (const Transform* p = t.Parent()) return LocalToWorldMatrix(*p) * local;
    return local;
}

Mat4 MeshRenderer::LocalToWorld() const { return LocalToWorldMatrix(GetTransform()); }

Bounds MeshRenderer::WorldBounds() const {
    Bounds b;
    if (!mesh || mesh->vertices.empty()) {
        b.center = GetTransform().Position();
        return b;
    }
    Mat4 m = LocalToWorld();
    b.center = m.MultiplyPoint3x4(mesh->vertices.front());
    // Transforming every vertex, not just the corners of the mesh's own box, keeps the result
    // tight when the object is rotated.
    for (Vec3 v : mesh->vertices) b.Encapsulate(m.MultiplyPoint3x4(v));
    return b;
}

}  // namespace engine
