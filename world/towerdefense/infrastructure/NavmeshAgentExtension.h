#pragma once
// Navigation calls that do nothing, instead of failing, on an agent that is off the ground
// plane, inactive or disabled (a pooled copy between two lives).
#include "engine/math/Vec.h"
#include "engine/nav/NavMeshAgent.h"

namespace Pellmora::World::TowerDefense::Infrastructure::NavmeshAgentExtension {

bool IsSafe(const engine::NavMeshAgent* agent);
void SetDestinationSafe(engine::NavMeshAgent* agent, engine::Vec3 point);
void PlaySafe(engine::NavMeshAgent* agent);
void StopSafe(engine::NavMeshAgent* agent);
void ResetPathSafe(engine::NavMeshAgent* agent);

}  // namespace Pellmora::World::TowerDefense::Infrastructure::NavmeshAgentExtension
