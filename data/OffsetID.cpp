/*
 * Sorts an id into its kind, and an equipment id further into its slot, by scanning the range
 * tables of the header.
 */
#include "data/OffsetID.h"

namespace Pellmora::OffsetID {

bool InRange(uint64_t id, uint64_t offsetBase, uint64_t maxDiff) {
    return id >= offsetBase && id - offsetBase < maxDiff;
}

IdType GetType(uint64_t id) {
    // Resource ids are tested apart because their range is 1000 wide, not OffsetDigit; 1000 to
    // 99999 matches nothing.
    if (id < UserResourceIdMax) return IdType::UserResource;
    for (const auto& [base, type] : OffsetAndTypes) {
        if (InRange(id, base, OffsetDigit)) return type;
    }
    return IdType::Undefined;
}

EquipSlot GetEquipSlotType(uint64_t id) {
    // 310005 gives Necklace, while 360000 is equipment without a slot.
    if (GetType(id) != IdType::Equip) return EquipSlot::Undefined;
    for (const auto& [base, slot] : EquipOffsetAndSlots) {
        if (InRange(id, base, EquipOffset::OffsetEquipDigit)) return slot;
    }
    return EquipSlot::Undefined;
}

}  // namespace Pellmora::OffsetID
