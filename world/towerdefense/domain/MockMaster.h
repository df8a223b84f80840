#pragma once
// Made-up wave rows for trying the battle out without a wave table.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/BattleMasters.h"

namespace Pellmora::World::TowerDefense::Domain::MockMaster {

// mockSequenceCount rows of wave 1: a boss every tenth row, the spawn clock pausing longer
// after it. zone and wave are not used.
std::vector<std::shared_ptr<WaveData>> GetDataListByWave(int32_t zone, int32_t wave, int32_t mockSequenceCount);

}  // namespace Pellmora::World::TowerDefense::Domain::MockMaster
