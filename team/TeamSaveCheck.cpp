/*
 * Reads one saved slot and checks the unit in it by ownId against the units the player owns. Both
 * public lookups hand their own pair of lists to Owned, which returns the slot's unit or null. A
 * mismatch is logged through a set of keys that lives as long as the process. The save data is
 * only read.
 */
#include "team/TeamSaveCheck.h"

#include <set>
#include <string>

#include "data/SaveDataTeam.h"
#include "engine/log/Log.h"

namespace Pellmora::Team::TeamSaveCheck {

using SaveData::LvEntityPtr;

namespace {

// One warning per slot and unit, not one per visit of a screen.
std::set<std::string>& Warned() {
    static std::set<std::string> warned;
    return warned;
}

LvEntityPtr Owned(const std::vector<LvEntityPtr>& slots, int32_t index, const std::vector<LvEntityPtr>& owned,
                  const char* what) {
    // The sign is tested first, as a negative index would become a huge size_t.
    if (index < 0 || static_cast<size_t>(index) >= slots.size()) return nullptr;
    const LvEntityPtr& unit = slots[static_cast<size_t>(index)];
    if (!unit || unit->IsEmpty()) return nullptr;
    // A unit without an ownId matches nothing and so counts as not owned.
    for (const auto& e : owned)
        if (e && !unit->ownId.empty() && e->ownId == unit->ownId) return unit;
    const std::string key = std::string(what) + "/" + std::to_string(index) + "/" + unit->ownId;
    // second is true only when the key is new.
    if (Warned().insert(key).second)
        engine::log::Warningf("TeamSaveCheck: {} {} holds a unit that is not owned ({}); shown empty.", what, index,
                              unit->ToString());
    return nullptr;
}

}  // namespace

LvEntityPtr OwnedEquipInSlot(int32_t index) {
    return Owned(SaveData::Team::EquipSlot(), index, SaveData::Team::PossessionEquipList(), "equipment slot");
}

LvEntityPtr OwnedMinionInPlace(int32_t index) {
    return Owned(SaveData::Team::PlaceMinionList(), index, SaveData::Team::PossessionMinionList(), "defender place");
}

void ResetForTests() { Warned().clear(); }

}  // namespace Pellmora::Team::TeamSaveCheck
