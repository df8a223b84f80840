#pragma once
// The two rewards of the tutorial: the first-boot gift and the minion of the first gacha.
#include <cstdint>
#include <utility>

namespace Pellmora::TutorialUtility {

inline constexpr int32_t FirstBootCoin = 200;
inline constexpr int32_t FirstBootCharacterExp = 200;
inline constexpr int32_t FirstBootFreeEmerald = 300;

// resetMode false adds the gift to what is held (each grant logged); true sets the held amounts.
void GetFirstBootUserResources(bool resetMode);
// Minion 200001 at rank 2.
std::pair<uint64_t, int32_t> GetFirstGachaMinionInfo();

}  // namespace Pellmora::TutorialUtility
