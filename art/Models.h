#pragma once
// Procedural 3D models by master id: the hero 100001, minions 2000xx, attackers and bosses
// 5000xx, equipment 3xxxxx (slot = (id - 300000) / 10000) and the wooden stick. Every model has
// its feet (or grip, for swords) at the origin and faces +Z.
//
// Object tree of a unit:  Model_{id} / Body (mesh) / Glow (unlit mesh), Shadow, RankRing
// The hero adds Body/Head/Face (the face mesh, its look swapped by material) and
// arms as bones, Body/{Left,Right}UpperArm/...Forearm/...Hand (the right hand holds the sword),
// and carries an art::HeroRig on its root.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace art {

enum class ModelKind { Hero, Minion, Attacker, Boss, Equipment, Stick };

// What kind of model an id makes; none for ids the kit has no model for.
std::optional<ModelKind> KindOfId(uint64_t id);
// The rank the kit shows for an id when nobody says otherwise (the item's base rank).
int DefaultRankOfId(uint64_t id);
// Ids of every model the kit knows by name (heroes, minions, bosses, equipment), ascending.
const std::vector<uint64_t>& KnownModelIds();

// A fresh template for "Model/{id}" (or "Model/WoodStick" for the stick); none for unknown ids.
engine::TemplateRef BuildModelTemplate(uint64_t id);
engine::TemplateRef BuildWoodStickTemplate();

// The whole model as one vertex-coloured mesh (body, glow and face), for portraits; empty for
// unknown ids.
engine::Mesh PortraitMesh(uint64_t id);

// On every unit model's root: what it shows and its rank ring, which can change.
class ModelLook : public engine::Clonable<ModelLook> {
public:
    uint64_t id = 0;
    ModelKind kind = ModelKind::Minion;
    int rank = 1;
    // Recolours the ring under the unit.
    void SetRank(int rank);

protected:
    void Awake() override { SetRank(rank); }
};

// The material a rank ring of that rank shares.
engine::MaterialRef RankRingMaterial(int rank);
// The ring under a unit: its rank's colour for the player's units, red for attackers and bosses.
engine::MaterialRef RingMaterial(ModelKind kind, int rank);

}  // namespace art
