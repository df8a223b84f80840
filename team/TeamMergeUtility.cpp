/*
 * Turns three owned units into one of the next rank by rewriting the cached team save data.
 * Equipment and minions share one routine, and what differs between them is held in two tables of
 * save functions that the public functions choose from. A merge starts with the same check that
 * callers can run beforehand, so a refusal returns before the first write. After that the slots
 * are updated, then the owned list, and the achievement count comes last because it triggers the
 * write to storage.
 */
#include "team/TeamMergeUtility.h"

#include <algorithm>
#include <vector>

#include "data/SaveDataTeam.h"
#include "engine/log/Log.h"
#include "progression/AchievementUtility.h"

namespace Pellmora::Team::TeamMergeUtility {

using SaveData::LvEntityPtr;

const char* ToString(MergeCheck check) {
    switch (check) {
        case MergeCheck::Ok: return "Ok";
        case MergeCheck::MissingUnit: return "MissingUnit";
        case MergeCheck::NoOwnId: return "NoOwnId";
        case MergeCheck::SameUnitTwice: return "SameUnitTwice";
        case MergeCheck::WrongKind: return "WrongKind";
        case MergeCheck::NotOwned: return "NotOwned";
        case MergeCheck::Mismatch: return "Mismatch";
        case MergeCheck::AtMaxRank: return "AtMaxRank";
    }
    // The switch has no default, so compilers that check enum switches can point out a missing
    // case. A value outside the enum ends here as an empty text.
    return "";
}

bool IsMergeablePartner(const LvEntityPtr& base, const LvEntityPtr& unit) {
    // The pointers are tested first because the rest reads through them. Own ids are not compared,
    // so a unit matches itself; Check is where that ends in SameUnitTwice.
    return base && unit && unit->rank != MaxRank && unit->id == base->id && unit->rank == base->rank;
}

namespace {

// The stores of one kind of unit: the owned list and the slots (equipment slots or defender
// places) that may hold owned units.
struct Kind {
    IdType type;
    // The getters return references to the stored lists, not copies, so writes through the setters
    // can change what a caller is looking at.
    const std::vector<LvEntityPtr>& (*owned)();
    const std::vector<LvEntityPtr>& (*slots)();
    bool (*setSlot)(int32_t, const LvEntityPtr&);
    bool (*emptySlot)(int32_t);
    bool (*setOwned)(const LvEntityPtr&);
    void (*removeOwned)(const LvEntityPtr&);
    AchievementType achievement;
    const char* name;
};

// The values follow the field order of Kind. The two list getters have the same type, so swapping
// them would still compile and exchange owned units with slots.
const Kind EquipKind{IdType::Equip,
                     SaveData::Team::PossessionEquipList,
                     SaveData::Team::EquipSlot,
                     SaveData::Team::SetEquipSlot,
                     SaveData::Team::RemoveEquipSlot,
                     SaveData::Team::SetPossessionEquip,
                     SaveData::Team::RemovePossessionEquip,
                     AchievementType::EquipMerge,
                     "equipment"};
const Kind MinionKind{IdType::Minion,
                      SaveData::Team::PossessionMinionList,
                      SaveData::Team::PlaceMinionList,
                      SaveData::Team::SetPlaceMinion,
                      SaveData::Team::SetEmptyPlaceMinion,
                      SaveData::Team::SetPossessionMinion,
                      SaveData::Team::RemovePossessionMinion,
                      AchievementType::MinionMerge,
                      "minion"};

// Units are matched by own id and not by pointer, so another object describing the same unit
// counts as owned. Null entries in the list are skipped; unit itself must not be null.
bool IsOwned(const std::vector<LvEntityPtr>& owned, const LvEntityPtr& unit) {
    return std::any_of(owned.begin(), owned.end(), [&](const LvEntityPtr& e) { return e && e->ownId == unit->ownId; });
}

// The order matters: missing units are ruled out before anything is read from them, and empty own
// ids before the comparison for duplicates, where two empty ids would look like one unit.
MergeCheck Check(const Kind& kind, const LvEntityPtr& base, const LvEntityPtr& m1, const LvEntityPtr& m2) {
    const LvEntityPtr units[] = {base, m1, m2};
    for (const auto& u : units)
        if (!u || u->IsEmpty()) return MergeCheck::MissingUnit;
    for (const auto& u : units)
        if (u->ownId.empty()) return MergeCheck::NoOwnId;
    if (base->ownId == m1->ownId || base->ownId == m2->ownId || m1->ownId == m2->ownId) return MergeCheck::SameUnitTwice;
    for (const auto& u : units)
        if (OffsetID::GetType(u->id) != kind.type) return MergeCheck::WrongKind;
    const auto& owned = kind.owned();
    for (const auto& u : units)
        if (!IsOwned(owned, u)) return MergeCheck::NotOwned;
    for (const auto& m : {m1, m2})
        if (m->id != base->id || m->rank != base->rank) return MergeCheck::Mismatch;
    // Testing the base is enough, since the ranks are known to be equal by now.
    if (base->rank >= MaxRank) return MergeCheck::AtMaxRank;
    return MergeCheck::Ok;
}

LvEntityPtr Merge(const Kind& kind, const LvEntityPtr base, const LvEntityPtr m1, const LvEntityPtr m2) {
    if (const MergeCheck check = Check(kind, base, m1, m2); check != MergeCheck::Ok) {
        engine::log::Warningf("TeamMergeUtility: {} merge refused ({}).", kind.name, ToString(check));
        return nullptr;
    }
    // A new object takes the base's own id, so the base entity itself is not modified. A base of
    // rank 2 gives a merged unit of rank 3.
    auto merged = std::make_shared<SaveData::LvEntity>(base->ownId, base->id, base->lv,
                                                       std::min(base->rank + 1, MaxRank), base->exp);
    // Every write below goes to the cached save file only; the achievement count then writes
    // the whole file to storage once, so storage holds either the three units or the merged one.
    const std::vector<LvEntityPtr> slots = kind.slots();
    // Walks the copy taken above, because the setters change the stored slots during the loop.
    // With the base in slot 0, m1 in slot 3 and m2 in none, slot 0 gets the merged unit and slot 3
    // is emptied.
    for (size_t p = 0; p < slots.size(); ++p) {
        const LvEntityPtr& q = slots[p];
        if (!q || q->IsEmpty()) continue;
        const auto index = static_cast<int32_t>(p);
        if (q->ownId == base->ownId) kind.setSlot(index, merged);
        if (q->ownId == m1->ownId || q->ownId == m2->ownId) kind.emptySlot(index);
    }
    // The merged unit carries the base's own id, which is why the two materials are removed and
    // the base is not.
    kind.setOwned(merged);
    kind.removeOwned(m1);
    kind.removeOwned(m2);
    AchievementUtility::IncrementCount(kind.achievement);
    return merged;
}

}  // namespace

MergeCheck CheckMerge(IdType kind, const LvEntityPtr& base, const LvEntityPtr& m1, const LvEntityPtr& m2) {
    // Any kind other than Minion is checked as equipment, so units of a third kind come back as
    // WrongKind.
    return Check(kind == IdType::Minion ? MinionKind : EquipKind, base, m1, m2);
}

LvEntityPtr MergeEquip(LvEntityPtr base, LvEntityPtr m1, LvEntityPtr m2) {
    return Merge(EquipKind, base, m1, m2);
}

LvEntityPtr MergeMinion(LvEntityPtr base, LvEntityPtr m1, LvEntityPtr m2) {
    return Merge(MinionKind, base, m1, m2);
}

}  // namespace Pellmora::Team::TeamMergeUtility
