#pragma once
// One attacker of a wave, ready for the view to spawn.
#include <cstdint>
#include <memory>
#include <string>

#include "data/BattleMasters.h"
#include "data/Status.h"

namespace Pellmora::World::TowerDefense::Domain {

struct WaveEntity {
    uint64_t Id = 0;        // the wave row's id
    int32_t Zone = 0;
    int32_t Wave = 0;
    int32_t Sequence = 0;   // position within the wave, from 1
    int32_t Delay = 0;      // spawn time in ticks of the wave clock
    bool IsBoss = false;    // the view applies the boss factor, scale, effect and warning
    uint64_t BossId = 0;    // template id in the boss table and in the agent pool
    int32_t Level = 0;
    int32_t Rank = 0;
    ::Pellmora::SpawnPosType SpawnPosType = ::Pellmora::SpawnPosType::Alternate;
    // The boss record's status at that rank and level. Shared with the record it came from;
    // derived figures (the boss factor) are always new objects, never written into this one.
    ::Pellmora::StatusPtr Status;

    // Debug text.
    std::string ToString() const;
};

using WaveEntityPtr = std::shared_ptr<const WaveEntity>;

}  // namespace Pellmora::World::TowerDefense::Domain
