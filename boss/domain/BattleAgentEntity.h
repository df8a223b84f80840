#pragma once
// One boss-battle unit as the model hands it to the stage: which unit it is, the status it
// starts with, and the rank its HUD icon shows. Each entity carries its own status.
#include <cstdint>

#include "data/Status.h"

namespace Pellmora::Boss::Domain {

class BattleAgentEntity {
public:
    BattleAgentEntity() = default;
    BattleAgentEntity(uint64_t id, const ::Pellmora::Status& status, int32_t rank) : Id(id), Status(status), Rank(rank) {}

    // 100001 for the hero, a minion id or a boss id.
    uint64_t Id = 0;
    ::Pellmora::Status Status;
    // Players only; 0 for enemies.
    int32_t Rank = 0;
};

}  // namespace Pellmora::Boss::Domain
