#pragma once
#include <cstdint>
#include <string>

namespace Pellmora {

// How far a unit reaches; the lengths belong to the battles.
enum class AttackRange : int32_t { Close = 0, Middle = 1, Long = 2 };

namespace AttackRangeExtension {
// "Short", "Middle", "Long"; empty for a value outside the enum.
std::string ToTextString(AttackRange range);
}

}  // namespace Pellmora
