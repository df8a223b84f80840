#pragma once
// Distances on the ground plane: the height (y) is ignored throughout.
#include "engine/core/Transform.h"
#include "engine/math/Vec.h"

namespace Pellmora::World::TowerDefense::Infrastructure::AgentHelper {

inline float SqrMagnitudeXZ(engine::Vec3 a, engine::Vec3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}
float DistanceXZ(engine::Vec3 a, engine::Vec3 b);
float DistanceXZ(const engine::Transform& a, const engine::Transform& b);
inline engine::Vec3 LookVectorXZ(engine::Vec3 from, engine::Vec3 to) { return {to.x - from.x, 0, to.z - from.z}; }

}  // namespace Pellmora::World::TowerDefense::Infrastructure::AgentHelper
