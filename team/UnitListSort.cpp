/*
 * Ranks two unit entities for the list sort, trying one rule after another and returning at the
 * first that separates them. In merge mode the counts of like units come before rank, and
 * placement is not looked at; own id is the last tie-break.
 */
#include "team/UnitListSort.h"

#include "data/SaveDataTeam.h"

namespace Pellmora::Team::UnitListSort {

bool IsPlaced(const SaveData::LvEntity& entity) {
    for (const auto& place : SaveData::Team::PlaceMinionList())
        if (place && !place->IsEmpty() && place->ownId == entity.ownId) return true;
    return false;
}

int Compare(const SaveData::LvEntityPtr& a, const SaveData::LvEntityPtr& b, const Options& options) {
    if (!a || !b) {
        if (!a && !b) return 0;
        return a ? -1 : 1;
    }
    const bool merge = options.forMergePair;
    const int32_t maxRank = options.maxRank;
    if (merge) {
        const int32_t ca = options.count ? options.count(a) : 0;
        const int32_t cb = options.count ? options.count(b) : 0;
        if (ca != cb) {
            if (a->rank == maxRank) return b->rank == maxRank ? 0 : 1;
            if (b->rank == maxRank) return -1;
            // Counts decide only when one of them is below three: 5 against 2 gives -3, so a goes
            // first, while 5 against 3 falls through to rank.
            if (ca < 3 || cb < 3) return cb - ca;
        }
    }
    if (options.placedFirst && !merge && a != b) {
        const bool pa = IsPlaced(*a);
        const bool pb = IsPlaced(*b);
        if (pa != pb) return pa ? -1 : 1;
    }
    if (a->rank != b->rank) {
        if (merge) {
            if (a->rank == maxRank) return 1;
            if (b->rank == maxRank) return -1;
        }
        return b->rank - a->rank;
    }
    if (a->id != b->id) return static_cast<int32_t>(a->id - b->id) < 0 ? -1 : 1;
    const int c = a->ownId.compare(b->ownId);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace Pellmora::Team::UnitListSort
