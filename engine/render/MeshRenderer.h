#pragma once
// Draws a mesh with a material at its object's transform, when the object's layer is in a
// camera's culling mask. SharedMaterial is the material as the template set it (changing it
// changes every renderer that shares it); Material() gives this renderer its own copy the
// first time it is called and that copy from then on.
#include "engine/core/Component.h"
#include "engine/math/Mat4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class RenderService;
class Transform;

class MeshRenderer : public Clonable<MeshRenderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshRef mesh, MaterialRef material) : mesh(std::move(mesh)), sharedMaterial_(std::move(material)) {}
    MeshRenderer(const MeshRenderer& o);

    MeshRef mesh;
    // Moves this renderer's faces this far towards the camera when faces are ordered, so that
    // decals (a face on a head, a badge on a chest) stay in front of the surface they sit on.
    float depthBias = 0;
    // Renderers of a lower order are drawn first whatever their depth (a ground plane that
    // must stay under everything standing on it).
    int sortingOrder = 0;
    // A cheaper mesh drawn instead while the renderer covers fewer than lowDetailBelowPixels
    // of the screen's height (a unit far away on the battlefield).
    MeshRef lowDetailMesh;
    float lowDetailBelowPixels = 160;

    const MaterialRef& SharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(MaterialRef m);
    // This renderer's own material (a copy of the shared one, made on first use).
    MaterialRef Material();
    void SetMaterial(MaterialRef m) { SetSharedMaterial(std::move(m)); }
    bool HasOwnMaterial() const { return ownMaterial_; }

    // Object-to-world matrix through the whole hierarchy.
    Mat4 LocalToWorld() const;
    // World-space box around the mesh.
    Bounds WorldBounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    MaterialRef sharedMaterial_;
    bool ownMaterial_ = false;
    RenderService* registered_ = nullptr;
};

// Object-to-world matrix of a transform, composing every parent's position, rotation and scale.
Mat4 LocalToWorldMatrix(const Transform& t);

}  // namespace engine
