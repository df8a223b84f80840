#pragma once
// The two shorthands hand-built scenery uses: a flat-coloured material, and a named mesh object
// placed under a parent.
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/math/Vec.h"
#include "engine/render/Mesh.h"

namespace art {

engine::MaterialRef SceneryMaterial(engine::Color color, bool unlit = false, std::string name = {});

engine::Object* ScenePiece(const std::string& name, engine::Object* parent, engine::MeshRef mesh,
                           engine::MaterialRef material, engine::Vec3 position = {}, int sortingOrder = 0);
engine::Object* ScenePiece(const std::string& name, engine::Object* parent, engine::Mesh mesh,
                           engine::MaterialRef material, engine::Vec3 position = {}, int sortingOrder = 0);

}  // namespace art
