#pragma once
// The battle's scene content, built in code: the ground, the waypoint grid of lanes from the
// three spawn points to the goal with its passage stones, a map pattern for every zone, the
// nine defender places, the camera and light, and the agent templates of every minion, the
// hero and every attacker and boss the tables can send.
#include <cstdint>
#include <memory>

#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "world/towerdefense/domain/MapPatterns.h"
#include "world/towerdefense/presentation/ObjectPoolService.h"
#include "world/towerdefense/presentation/TowerDefenseView.h"
#include "world/towerdefense/presentation/WaypointService.h"

namespace Pellmora::World::TowerDefense::BattleArenaContent {

struct Field {
    Presentation::TowerDefenseView* view = nullptr;
    Presentation::WaypointService* waypointService = nullptr;
    engine::Camera* camera = nullptr;
};

// Every zone's stones: each line keeps one or two passages open, differently per zone.
Domain::MapPatterns BuildMapPatterns(int32_t zoneCount);

// The pool service the battle shares across scene loads, its templates taken from the loaded
// master tables.
std::shared_ptr<Infrastructure::ObjectPoolService> SharedPoolService();
// Refills the template lists from the master tables (when the pools are not built yet).
void FillTemplates(Infrastructure::ObjectPoolService& pools);
engine::TemplateRef AttackerTemplate(uint64_t id);
engine::TemplateRef DefenderTemplate(uint64_t id, ::Pellmora::AttackRange range);

// Builds the field into the scene being built (or the active one).
Field BuildField(std::shared_ptr<Infrastructure::ObjectPoolService> pools);

}  // namespace Pellmora::World::TowerDefense::BattleArenaContent
