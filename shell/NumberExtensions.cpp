/*
 * Divides by 1000 up to four times and keeps the last quotient of at least 1 with its suffix.
 */
#include "shell/NumberExtensions.h"

#include <cmath>

#include <fmt/format.h>

namespace Pellmora::NumberExtension {
namespace {

template <class N>
std::string Short(N value) {
    double a = static_cast<double>(value) / 1000.0;
    // Negative amounts also end here, written in full: -5000 stays "-5000".
    if (a < 1) return std::to_string(value);
    const char* suffix = "";
    double c = a;
    for (int i = 0; a >= 1 && i < 4; ++i) {
        suffix = ShortNameSuffixTable[i];
        c = a;
        a /= 1000.0;
    }
    // Truncates, so 1999 gives "1K"; beyond the last suffix the number grows, and 5e15 gives
    // "5000T".
    return fmt::format("{:.0f}{}", std::trunc(c), suffix);
}

}  // namespace

std::string ToShortDigitString(int32_t value) { return Short(value); }
std::string ToShortDigitString(int64_t value) { return Short(value); }
std::string ToShortDigitString(uint64_t value) { return Short(value); }

}  // namespace Pellmora::NumberExtension
