/*
 * Takes the square root of the header's squared ground distance: (0, 5, 0) and (3, 9, 4) are 5
 * apart.
 */
#include "world/towerdefense/infrastructure/AgentHelper.h"

#include <cmath>

namespace Pellmora::World::TowerDefense::Infrastructure::AgentHelper {

float DistanceXZ(engine::Vec3 a, engine::Vec3 b) { return std::sqrt(SqrMagnitudeXZ(a, b)); }
float DistanceXZ(const engine::Transform& a, const engine::Transform& b) { return DistanceXZ(a.Position(), b.Position()); }

}  // namespace Pellmora::World::TowerDefense::Infrastructure::AgentHelper
