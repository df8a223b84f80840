#pragma once
// Resource sums and products are taken in 64 bits and kept within the 32-bit amounts the save
// holds, so a large grant or a long idle time can never wrap around to a negative number.
#include <cstdint>
#include <limits>

namespace Pellmora::SaturatingMath {

inline constexpr int32_t ClampToInt32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}
inline constexpr int32_t Add(int64_t a, int64_t b) { return ClampToInt32(a + b); }
// Operands are 32-bit values widened, so the 64-bit product cannot overflow for two factors;
// three factors are clamped after each step.
inline constexpr int32_t Mul(int64_t a, int64_t b) { return ClampToInt32(ClampToInt32(a) * static_cast<int64_t>(ClampToInt32(b))); }
inline constexpr int32_t Mul(int64_t a, int64_t b, int64_t c) { return Mul(Mul(a, b), c); }

}  // namespace Pellmora::SaturatingMath
