#pragma once
// Short texts of amounts: 1500 -> "1K", 2500000000 -> "2G".
#include <cstdint>
#include <string>

namespace Pellmora::NumberExtension {

inline constexpr const char* ShortNameSuffixTable[] = {"K", "M", "G", "T"};

std::string ToShortDigitString(int32_t value);
std::string ToShortDigitString(int64_t value);
std::string ToShortDigitString(uint64_t value);

}  // namespace Pellmora::NumberExtension
