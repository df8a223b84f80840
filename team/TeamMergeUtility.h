#pragma once
// The merge rule: three owned units of one kind, one master id and one rank below the highest
// become one unit of the next rank. The base keeps its own id, level and experience and the
// slot it stood in; the two materials are no longer owned and leave their slots.
#include <cstdint>

#include "data/LvEntity.h"
#include "data/OffsetID.h"

namespace Pellmora::Team::TeamMergeUtility {

inline constexpr int32_t MaxRank = 5;

enum class MergeCheck {
    Ok,
    MissingUnit,    // one of the three is missing or empty
    NoOwnId,        // one of the three has no own id
    SameUnitTwice,  // two of the three are one unit
    WrongKind,      // not all of the merged kind
    NotOwned,       // one of the three is not in the owned list
    Mismatch,       // master ids or ranks differ
    AtMaxRank,      // already of the highest rank
};

const char* ToString(MergeCheck check);

// Whether unit can be a material for base: a base is chosen, unit is below the highest rank
// and has the base's master id and rank.
bool IsMergeablePartner(const SaveData::LvEntityPtr& base, const SaveData::LvEntityPtr& unit);

// Whether base, m1 and m2 may merge as units of that kind (Minion or Equip).
MergeCheck CheckMerge(IdType kind, const SaveData::LvEntityPtr& base, const SaveData::LvEntityPtr& m1,
                      const SaveData::LvEntityPtr& m2);

// Merges and stores the change in one write, counting one merge achievement step. Gives the
// merged unit, or null (with a warning) when CheckMerge refuses; then nothing changes.
// The units are taken by value: the caller may hand in entries of the very lists the merge
// changes.
SaveData::LvEntityPtr MergeEquip(SaveData::LvEntityPtr base, SaveData::LvEntityPtr m1, SaveData::LvEntityPtr m2);
SaveData::LvEntityPtr MergeMinion(SaveData::LvEntityPtr base, SaveData::LvEntityPtr m1, SaveData::LvEntityPtr m2);

}  // namespace Pellmora::Team::TeamMergeUtility
