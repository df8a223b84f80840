#pragma once
// The two sides of the boss battle; the battle-complete streams carry the winning side.
#include <cstdint>

namespace Pellmora::Boss::Domain {

enum class UnitKind : int32_t { Player = 0, Enemy = 1 };

}  // namespace Pellmora::Boss::Domain
