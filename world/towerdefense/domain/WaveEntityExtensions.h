#pragma once
// A wave row made a spawnable attacker. It sits with the model, which builds its waves with it,
// and keeps the battle's infrastructure namespace.
#include "data/BattleMasters.h"
#include "world/towerdefense/domain/WaveEntity.h"

namespace Pellmora::World::TowerDefense::Infrastructure::WaveEntityExtensions {

// A spawnable attacker from a wave row; the status is shared, not copied.
Domain::WaveEntity ToWaveEntity(const WaveData& row, const StatusPtr& status);

}  // namespace Pellmora::World::TowerDefense::Infrastructure::WaveEntityExtensions
