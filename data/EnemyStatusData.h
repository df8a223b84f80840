#pragma once
#include <cstdint>

namespace Pellmora::MasterData {

// A row type kept for its shape; no table holds it.
struct EnemyStatusData {
    int32_t id = 0;
    int32_t hp = 0;
    int32_t atk = 0;
    int32_t def = 0;
};

}  // namespace Pellmora::MasterData
