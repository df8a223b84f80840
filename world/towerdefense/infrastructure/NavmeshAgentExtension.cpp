/*
 * Puts one gate, IsSafe, in front of movement calls on a navigation agent, so callers need no
 * checks of their own and get no sign that a call was skipped.
 */
#include "world/towerdefense/infrastructure/NavmeshAgentExtension.h"

namespace Pellmora::World::TowerDefense::Infrastructure::NavmeshAgentExtension {

bool IsSafe(const engine::NavMeshAgent* agent) {
    // The null test must stay first, because the later tests call through the pointer.
    return agent && agent->IsAlive() && agent->IsActiveAndEnabled() && agent->IsOnNavMesh();
}
void SetDestinationSafe(engine::NavMeshAgent* agent, engine::Vec3 point) {
    if (IsSafe(agent)) agent->SetDestination(point);
}
void PlaySafe(engine::NavMeshAgent* agent) {
    if (IsSafe(agent)) agent->SetIsStopped(false);
}
void StopSafe(engine::NavMeshAgent* agent) {
    if (IsSafe(agent)) agent->SetIsStopped(true);
}
void ResetPathSafe(engine::NavMeshAgent* agent) {
    if (IsSafe(agent)) agent->ResetPath();
}

}  // namespace Pellmora::World::TowerDefense::Infrastructure::NavmeshAgentExtension
