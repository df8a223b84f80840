/*
 * Turns an attack range into its display word; the fallback after the switch covers values cast
 * from unlisted numbers.
 */
#include "data/AttackRange.h"

namespace Pellmora::AttackRangeExtension {

std::string ToTextString(AttackRange range) {
    switch (range) {
        case AttackRange::Close: return "Short";
        case AttackRange::Middle: return "Middle";
        case AttackRange::Long: return "Long";
    }
    return {};
}

}  // namespace Pellmora::AttackRangeExtension
