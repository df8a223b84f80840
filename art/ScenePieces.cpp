/*
 * Makes flat-coloured materials and hangs meshes under a parent as named objects with a renderer.
 * The overload that takes a mesh by value wraps it and calls the one that takes a shared mesh, so
 * each piece is set up in one place.
 */
#include "art/ScenePieces.h"

#include <memory>
#include <utility>

#include "engine/render/MeshRenderer.h"

namespace art {

engine::MaterialRef SceneryMaterial(engine::Color color, bool unlit, std::string name) {
    auto m = engine::MakeMaterial(color, std::move(name));
    m->SetUnlit(unlit);
    return m;
}

engine::Object* ScenePiece(const std::string& name, engine::Object* parent, engine::MeshRef mesh,
                           engine::MaterialRef material, engine::Vec3 position, int sortingOrder) {
    engine::Object* o = engine::Object::Create(name, parent);
    o->GetTransform().SetLocalPosition(position);
    auto* r = o->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    r->sortingOrder = sortingOrder;
    return o;
}

engine::Object* ScenePiece(const std::string& name, engine::Object* parent, engine::Mesh mesh,
                           engine::MaterialRef material, engine::Vec3 position, int sortingOrder) {
    // Each call gives the mesh an owner of its own; for a shape that repeats, make one MeshRef and
    // pass it to the other overload.
    return ScenePiece(name, parent, std::make_shared<const engine::Mesh>(std::move(mesh)), std::move(material),
                      position, sortingOrder);
}

}  // namespace art
